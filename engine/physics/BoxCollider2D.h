#pragma once
// BoxCollider2D: an axis-aligned box in its object's frame (it turns with the object).

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)

  /// Full width and height in the object's local units.
  Vec2 size{1, 1};

  ColliderShape ComputeShape(Vec2 scale) const override;
};

}  // namespace engine
