#pragma once
// One attempt of the loaded gameplay scene played headless, frame by frame: the start button
// pressed as the home screen's is, then the bot or a timed input script at the controls until the
// attempt is over or the time is up. The sim and the level verifier both play through it.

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
  double seconds = 120;
  InputScript* script = nullptr;  ///< optional
  Bot* bot = nullptr;             ///< optional
  bool fromHome = false;          ///< no start press: the script starts the attempt from the menus
};

/// Plays the attempt of the scene loaded for `run.mode` (started by the script from the home
/// screen when `run.fromHome`). `frame` counts the frames as they run
/// (0 for the start press), for whoever stamps events with it.
SimResult PlayAttempt(engine::Engine& engine, const AttemptRun& run, long long& frame);

}  // namespace app
