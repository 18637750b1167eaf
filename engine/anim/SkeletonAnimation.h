#pragma once
// SkeletonAnimation: an animated skeleton in the world, placed by its object's transform in
// world units and drawn in the world pass. See SkeletonComponent for playback, skins and
// listeners.

#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent, public WorldDrawable {
  ENGINE_COMPONENT(SkeletonAnimation)

  /// Drawn after world drawables of lower order.
  int sortingOrder = 0;

  void OnEnable() override { JoinWorldPass(*this); }
  void OnDisable() override { LeaveWorldPass(*this); }
  int drawOrder() const override { return sortingOrder; }
  void DrawWorld(WorldCanvas& canvas) override;
  bool WorldBounds(Vec2& lo, Vec2& hi) const override { return ShapesBounds(lo, hi); }

 private:
  std::vector<DrawShape> shapes_;  // reused every frame so drawing does not allocate
};

}  // namespace engine
