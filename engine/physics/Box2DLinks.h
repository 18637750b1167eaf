#pragma once
// How the physics world's own types meet Box2D's: vectors converted both ways, the collider a
// fixture was made for (its user data), the longest segment a ray becomes. For the physics
// world's sources only.

#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// Box2D needs a finite segment: rays "to infinity" stop this far out.
constexpr float kMaxRayDistance = 1.0e5f;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace engine
