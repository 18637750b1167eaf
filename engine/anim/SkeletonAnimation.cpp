/*
 * Draws the skeleton by filling its collected shapes in the order given.
 */
#include "engine/anim/SkeletonAnimation.h"

namespace engine {

void SkeletonAnimation::DrawWorld(WorldCanvas& canvas) {
  CollectShapes(shapes_);
  for (const DrawShape& shape : shapes_) canvas.FillPolygon(shape.points, shape.color);
}

}  // namespace engine
