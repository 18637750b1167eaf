#pragma once
// The real game on its gameplay scene, for the small popups: clicks as the player would and the
// button taps heard.

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/SoundController.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {

class PopupFixture : public TopbarFixture {
 protected:
  static constexpr const char* kPanels = "UIController/";

  void SetUp() override {
    TopbarFixture::SetUp();
    StartGame();
    Frames(1);
  }

  /// A press and release over the button at `path` under the interface controller (where every
  /// panel lives), and the frame that delivers them.
  void Click(const std::string& path) {
    engine::LogCapture log;
    const bool clicked = engine::UiSystem::Get().Click(kPanels + path);
    std::string why;
    for (const engine::LogLine& line : log.Lines()) why += line.text + "\n";
    ASSERT_TRUE(clicked) << path << "\n" << why;
    Frames(1);
  }

  /// The button taps heard so far.
  static int Taps() {
    int taps = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      taps += e.kind == engine::AudioEventKind::OneShot && e.clip == SoundController::BTN_TAP;
    return taps;
  }
};

}  // namespace game::test
