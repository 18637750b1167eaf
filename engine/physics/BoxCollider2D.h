#pragma once
// BoxCollider2D: an axis-aligned box in its object's frame (it turns with the object).

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)

  /// Full width and height in the object's local units.
  const Vec2& size() const { return size_; }
  void SetSize(Vec2 size);

  ColliderShape ComputeShape(Vec2 scale) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
