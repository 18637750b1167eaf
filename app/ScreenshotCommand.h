#pragma once
// `tiptoe screenshot`: renders a scene through the image back end, stepping the engine at 1/60 s
// for the given seconds, and saves the last frame as a PNG. Needs no display.

#include <optional>
#include <string>

#include "game/scenes/GameSession.h"

namespace app {

struct ScreenshotOptions {
  game::SessionOptions session;  ///< an empty data dir means a fresh temporary one: the player's save is never touched
  std::string scene = "Demo";
  double seconds = 1;
  std::string out = "screenshot.png";
  int width = 540, height = 960;  ///< the picture; the game is laid out for 1080 x 1920 and scaled
  std::string inputFile;          ///< a timed input script (see InputScript)
  std::string font;               ///< a .ttf file; empty: fontconfig's "DejaVu Sans"
  std::optional<int> level;       ///< a game scene: the level (counted from 1) written into the save first
  std::string mode = "normal";    ///< a game scene: normal, endless or halloween (as `sim`)
  std::string showAd;             ///< a game scene: app-open, interstitial, rewarded or banner, shown once ready
  bool fromHome = false;          ///< the gameplay scene: no start press, the home screen stays for the script
  std::string panel;              ///< the gameplay scene: a panel's object name, opened on its own after the first frame
};

/// Renders and saves; returns 0, or 2 with one line on stderr for bad input or a failed write.
int RunScreenshot(const ScreenshotOptions& options);
}  // namespace app
