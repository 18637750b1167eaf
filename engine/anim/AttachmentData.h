#pragma once
// What a slot can show: a flat vector shape in the space of the slot's bone.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class AttachmentKind { Polygon, Circle };

struct AttachmentData {
  AttachmentKind kind = AttachmentKind::Polygon;
  std::vector<Vec2> points;  // polygon outline, in bone space, in order
  Vec2 center;               // circle centre, in bone space
  float radius = 0;          // circle radius
  Color color;               // tinted by the slot's colour when drawn
};

}  // namespace engine
