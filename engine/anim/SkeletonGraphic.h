#pragma once
// SkeletonGraphic: an animated skeleton on the interface canvas. Skeletons are authored in world
// units; on the canvas one unit is `pixelsPerUnit` reference pixels, around the object's position.
// See SkeletonComponent for playback, skins and listeners.

#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/CanvasDrawable.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent, public CanvasDrawable {
  ENGINE_COMPONENT(SkeletonGraphic)

  static constexpr float kDefaultPixelsPerUnit = 100;
  float pixelsPerUnit = kDefaultPixelsPerUnit;

  /// Drawn by the canvas pass in its place among the interface's graphics.
  void DrawCanvas(Renderer& renderer, const UiDrawContext& ctx) override;

 protected:
  Affine2D PlacementTransform() const override;

 private:
  std::vector<DrawShape> shapes_;  // reused every frame so drawing does not allocate
  std::vector<Vec2> targetPoints_;
};

}  // namespace engine
