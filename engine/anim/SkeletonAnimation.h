#pragma once
// SkeletonAnimation: an animated skeleton in the world, placed by its object's transform in
// world units. See SkeletonComponent for playback, skins and listeners.

#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
  ENGINE_COMPONENT(SkeletonAnimation)

  /// Drawn after world shapes of lower order.
  int sortingOrder = 0;
};

}  // namespace engine
