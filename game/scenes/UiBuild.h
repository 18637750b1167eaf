#pragma once
// Small builders for the interface objects the scene code authors.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class GameObject;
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
/// A title or a number: a Label in the rounded display font with a dark rim, so that it reads
/// over any picture behind it.
engine::Text* DisplayLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                           engine::Color color);
/// An image of a sprite at its native size that lets the pointer through.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const char* sprite);
/// A veil of `color` over the whole of `go` that takes the pointer, so nothing
/// behind a popup answers.
engine::Image* Veil(engine::GameObject* go, engine::Color color);
/// A button on a picture at `position`, with a centred label (none when `text` is empty).
engine::Button* PictureButton(const std::string& name, engine::Transform* parent, const char* sprite,
                              engine::Vec2 position, const std::string& text, int fontSize, engine::Color textColor);

}  // namespace game::ui_build
