/*
 * Turns a local radius and an object's scale into the circle given to the physics world.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinRadius = 0.0025f;
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  NoteChanged();
}

ColliderShape CircleCollider2D::ComputeShape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = {offset().x * scale.x, offset().y * scale.y};
  // Absolute values make mirrored scales harmless: radius 0.5 under scale (-2, 3) gives 0.5 * 3 =
  // 1.5.
  s.radius = std::max(std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinRadius);
  return s;
}

}  // namespace engine
