#pragma once
// `tiptoe sim`: the game headless and deterministic, stepped at a fixed dt, with a JSON trace of
// every game event and a summary line.

#include <iosfwd>
#include <optional>
#include <string>

#include "game/scenes/GameSession.h"

namespace app {

struct SimOptions {
  game::SessionOptions session;
  std::string scene = "Gameplay";  ///< or "Loading": the whole start, as the game opens
  std::optional<int> level;  ///< counted from 1 as the screen does; none: the save's own level
  std::string mode = "normal";
  std::string inputFile;
  bool bot = false;
  double seconds = 120;
  std::string dt = "1/60";
  bool trace = false;
  bool fromHome = false;  ///< the input script walks the menus; the sim presses no start button
  int days = 0;           ///< days the game's clock moves on between attempts
  /// Attempts in a row, each started as the last one was once its panel loads the scene again.
  int attempts = 1;
  /// The bot takes the fail popup's continue instead of giving up.
  bool botContinue = false;
  /// Seconds the bot plays the road before it lets the cat run into a look; negative: always.
  double botSeconds = -1;
};

struct SimResult {
  std::string outcome;  ///< of the last attempt: "win", "caught" or "timeout"
  float distance = 0;   ///< of the last attempt
  int gold = 0;
  int score = 0;
  int level = 0;       ///< the level at the end as the screen numbers it (the Halloween track's in that mode)
  int collection = 0;  ///< collection records at the end
  int attempts = 0;    ///< attempts started
  long long frames = 0;
  double simulatedSeconds = 0;
  int stops = 0;  ///< how often the finger went down
};

/// Runs one sim; lines (trace and summary) go to `out`. Returns the exit status: 0; 2 for bad
/// input; 1 when the game cannot start, the record did not reach the disk or no attempt began
/// within the time; each failure with one line on `err`.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err, SimResult* result = nullptr);
}  // namespace app
