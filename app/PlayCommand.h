#pragma once
// `tiptoe play`: the game in a window.

#include <string>

#include "game/scenes/GameSession.h"
#include "game/scenes/LoadingScene.h"

namespace app {

struct PlayOptions {
  game::SessionOptions session;
  std::string scene = game::LoadingScene::kName;
  int frames = 0;            ///< stop after this many frames (0: until the window closes)
  std::string inputFile;     ///< a timed input script, played against the game's own clock
  int screenshotEvery = 0;   ///< with --out: save what the window shows every this many frames
  std::string outDir;        ///< where the window's pictures go (frame-000060.png ...)
};

/// Plays until the window closes or the frames are done. Returns 0; 2 for bad input; 1 when no
/// window opens, the game cannot start or a picture was not saved; each failure with one line
/// on stderr.
int RunPlay(const PlayOptions& options);

}  // namespace app
