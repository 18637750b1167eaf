#pragma once
// A line of text over the game on a dark plate, outlined as well, so it reads over any backdrop:
// the level's lesson and the first-time hints.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

/// A plate of `size` under `parent` named `name`, with a text filling it (child "text").
engine::Text* BuildTextPlate(const std::string& name, engine::Transform* parent, engine::Vec2 size, int fontSize);

}  // namespace game
