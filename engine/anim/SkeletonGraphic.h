#pragma once
// SkeletonGraphic: an animated skeleton on the interface canvas. Skeletons are authored in world
// units; on the canvas one unit is `pixelsPerUnit` reference pixels, around the object's position.
// See SkeletonComponent for playback, skins and listeners.

#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
  ENGINE_COMPONENT(SkeletonGraphic)

  static constexpr float kDefaultPixelsPerUnit = 100;
  float pixelsPerUnit = kDefaultPixelsPerUnit;

 protected:
  Affine2D PlacementTransform() const override;
};

}  // namespace engine
