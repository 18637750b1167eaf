#pragma once
// HalloweenController: the switch that turns the numbered levels into the Halloween track.
// The mode is not saved: every start of the game begins with it off.

#include "engine/core/Event.h"
#include "game/data/UniqueSingleton.h"
#include "game/platform/SoundController.h"

namespace game {

class HalloweenController : public UniqueSingleton<HalloweenController> {
  ENGINE_COMPONENT(HalloweenController)

  /// The feature is offered on the home screen.
  bool isHalloweenOn = false;
  /// The mode is on.
  bool halloweenMode = false;
  /// Told after every switch of the mode: the gameplay's scenery and decorations and the
  /// interface's labels follow it.
  engine::Event<> onModeChange;

  /// True while the running game is in Halloween mode.
  static bool IsOn() {
    HalloweenController* h = Instance();
    return h && h->halloweenMode;
  }

  /// The home screen's music of the running mode.
  static const char* MenuMusic() { return SoundController::MENU(IsOn()); }

  /// The home screen's Halloween button: flips the mode and brings the screen in line.
  void OnTurnHalloweenMode();
  /// Brings the screen in line with the mode: tells the listeners (the scenery, already set for
  /// this scene, and the Halloween decorations; the top bar's level labels and the home screen's
  /// switch), then plays the menu music.
  void OnCheckHalloweenMode();
};

}  // namespace game
