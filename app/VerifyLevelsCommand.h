#pragma once
// `tiptoe verify-levels`: the bot plays every normal and Halloween level; a table of the results,
// a table of how often each road-object kind's mechanic showed, a progress bar on a terminal,
// and exit 1 when any level is not beaten or a kind's mechanic never shows.

#include <iosfwd>

#include "game/scenes/GameSession.h"

namespace app {

struct VerifyOptions {
  game::SessionOptions session;
  double seconds = 240;  ///< per level, simulated
  bool progress = true;  ///< the bar, when stderr is a terminal
};

int RunVerifyLevels(const VerifyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
