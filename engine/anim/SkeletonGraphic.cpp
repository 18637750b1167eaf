#include "engine/anim/SkeletonGraphic.h"

namespace engine {

Affine2D SkeletonGraphic::PlacementTransform() const {
  return SkeletonComponent::PlacementTransform() * Affine2D::FromTRS({}, 0, {pixelsPerUnit, pixelsPerUnit});
}

}  // namespace engine
