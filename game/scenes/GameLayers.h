#pragma once
// The physics layers of the game. The watcher's cones test the cat, the covers that hide it and
// the birds that fly off when a ray touches them; nothing else stops a ray.

#include "engine/physics/LayerMask.h"

namespace game {

struct GameLayers {
  static constexpr int kDefault = 0;
  static constexpr int kPlayer = 8;
  static constexpr int kCover = 9;
  static constexpr int kBird = 10;
  static constexpr int kRoadObject = 11;

  /// Names used by templates ("layer": "Cover").
  static void RegisterNames();
  /// What the cones' rays test.
  static engine::LayerMask ConeMask() { return engine::LayerMask::GetMask({kPlayer, kCover, kBird}); }
};

}  // namespace game
