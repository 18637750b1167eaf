#pragma once
// The game's reference screen: a portrait 1080 x 1920 in pixels. The interface is laid out for
// it, the input's positions and the cameras' screen points are given in it, and the window and
// the pictures are drawn at it and scaled. Defined here once for all of them.

#include "engine/core/Math.h"

namespace engine {

struct ReferenceScreen {
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
  static constexpr Vec2 kSize{kWidth, kHeight};
};

}  // namespace engine
