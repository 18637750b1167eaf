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

  /// The home screen's Halloween button: flips the mode and brings the screen in line.
  void OnTurnHalloweenMode();
  /// Brings the screen in line with the mode: scenery (already set for this scene), the top
  /// bar's level labels, the home screen's switch, the menu music and the Halloween decorations.
  void OnCheckHalloweenMode();
};

}  // namespace game
