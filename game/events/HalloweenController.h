#pragma once
// HalloweenController: the switch that turns the numbered levels into the Halloween track.
// The mode is not saved: every start of the game begins with it off.

#include "game/data/UniqueSingleton.h"

namespace game {

class HalloweenController : public UniqueSingleton<HalloweenController> {
  ENGINE_COMPONENT(HalloweenController)

  /// The feature is offered on the home screen.
  bool isHalloweenOn = false;
  /// The mode is on.
  bool halloweenMode = false;

  /// True while the running game is in Halloween mode.
  static bool IsOn() {
    HalloweenController* h = Instance();
    return h && h->halloweenMode;
  }
};

}  // namespace game
