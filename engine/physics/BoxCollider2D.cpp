#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The physics world cannot hold a box thinner than this; a zero-sized box becomes a sliver.
constexpr float kMinHalfExtent = 0.0025f;
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  NoteChanged();
}

ColliderShape BoxCollider2D::ComputeShape(Vec2 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = {offset().x * scale.x, offset().y * scale.y};
  s.halfExtents = {std::max(std::fabs(size_.x * scale.x) * 0.5f, kMinHalfExtent),
                   std::max(std::fabs(size_.y * scale.y) * 0.5f, kMinHalfExtent)};
  return s;
}

}  // namespace engine
