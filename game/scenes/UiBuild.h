#pragma once
// Small builders for the interface objects the scene code authors.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game::ui_build {

/// A rectangle of `size` under `parent`, anchored at the parent's centre.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 size);
/// A rectangle that covers its parent.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
/// A text covering its parent that lets the pointer through.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Color color);
/// An image of a sprite at its native size that lets the pointer through.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const char* sprite);

}  // namespace game::ui_build
