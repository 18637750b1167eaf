#pragma once
// Attempts of the loaded gameplay scene played headless, frame by frame: the start button
// pressed as the home screen's is (or left to the script's clicks), then the bot or a timed
// input script at the controls. The
// level verifier stops at the outcome; the sim plays on through the win panel or the fail popup
// until they load the scene again, and starts the next attempt of the new scene the same way.

#include "app/SimCommand.h"
#include "game/scenes/AttemptFlow.h"

namespace engine {
class Engine;
}

namespace app {

class Bot;
class InputScript;

struct AttemptRun {
  game::AttemptMode mode = game::AttemptMode::Level;
  double dt = 1.0 / 60;
  double seconds = 120;           ///< simulated seconds at most, for all the attempts together
  InputScript* script = nullptr;  ///< optional; its times count from the run's first frame
  Bot* bot = nullptr;             ///< optional
  /// How many attempts to play; more than one plays on through the outcome's panels.
  int attempts = 1;
  /// Play on after the outcome until its panel loads the scene again (or, where the mode has no
  /// panel for the outcome, stop there); otherwise the run ends when the attempt is over.
  bool throughPanels = false;
  /// No start press: the script starts each attempt from the home screen's menus.
  bool fromHome = false;
  /// The loading scene is up: its frames run (the script and the clock with them) until it has
  /// let the gameplay scene in, and the attempts follow.
  bool fromLoading = false;
};

/// Starts the loaded scene's attempt as the home screen's start buttons do: the click lands as
/// the finger leaves the button, so the game starts in the frame that sees the release. Runs
/// that one frame.
void PressStart(engine::Engine& engine, game::AttemptMode mode, double dt);

/// Plays the attempts of the scene loaded for `run.mode` (started by the script from the home
/// screen when `run.fromHome`). A script with actions still to come plays on past an outcome.
/// `frame` counts the frames as they run (0 for the first start press), for whoever stamps
/// events with it. The result tells the last attempt's outcome and distance, and the record's
/// gold, level and collection at the end.
SimResult PlayAttempt(engine::Engine& engine, const AttemptRun& run, long long& frame);

}  // namespace app
