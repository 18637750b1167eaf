#pragma once
// CircleCollider2D: a circle; under a non-uniform scale it takes the larger of the two scales.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)

  /// Radius in the object's local units.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape ComputeShape(Vec2 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
