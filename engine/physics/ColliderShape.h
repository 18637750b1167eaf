#pragma once
// ColliderShape: the shape a collider puts into the physics world, in its body's frame, already
// scaled by the object's lossy scale. Plain data so the world can tell when it changed.

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Circle };

  Kind kind = Kind::Box;
  Vec2 center{};       ///< offset from the object's position, in the object's rotated frame
  Vec2 halfExtents{};  ///< boxes
  float radius = 0;    ///< circles

  constexpr bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
