#include "engine/anim/SkeletonGraphic.h"

namespace engine {

Affine2D SkeletonGraphic::PlacementTransform() const {
  return SkeletonComponent::PlacementTransform() * Affine2D::FromTRS({}, 0, {pixelsPerUnit, pixelsPerUnit});
}

void SkeletonGraphic::DrawCanvas(Renderer& renderer, const UiDrawContext& ctx) {
  // The pose is placed in interface space (screen pixels, y up); the target has y down.
  CollectShapes(shapes_);
  for (const DrawShape& shape : shapes_) {
    targetPoints_.clear();
    for (Vec2 p : shape.points) targetPoints_.push_back(ctx.ToTarget(p));
    renderer.FillPolygon(targetPoints_, shape.color);
  }
}

}  // namespace engine
