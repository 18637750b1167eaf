#pragma once
// RaycastHit2D: what a ray cast found. Reads as false when nothing was hit.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};        ///< where the ray meets the collider, in world units
  Vec2 normal{};       ///< the surface normal there (against the ray when it starts inside)
  float distance = 0;  ///< from the ray's origin to `point`
  float fraction = 0;  ///< `distance` over the cast's length

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
