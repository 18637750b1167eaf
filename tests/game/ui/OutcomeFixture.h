#pragma once
// The real game on its gameplay scene, for the level outcome's panels: an attempt started in a
// mode once the ads are loaded, won or caught on demand, the local ad network closing each ad at
// the end of its countdown unless the test closes it first, and a count of scene loads.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/FailPopup.h"
#include "game/ui/panels/WinPanel.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {

class OutcomeFixture : public TopbarFixture {
 protected:
  /// Loading ads takes the network a second or so; a draw that does not fill is retried.
  static constexpr int kAdLoadFrames = 1800;

  void SetUp() override {
    TopbarFixture::SetUp();
    Network().autoClose = true;
    soundListener_ = engine::AudioSystem::Get().OnEvent().Add([this](const engine::AudioEvent& e) {
      if (e.kind == engine::AudioEventKind::Play || e.kind == engine::AudioEventKind::OneShot) clips_.push_back(e.clip);
    });
  }
  void TearDown() override {
    engine::AudioSystem::Get().OnEvent().Remove(soundListener_);
    TopbarFixture::TearDown();
  }
  /// How often `clip` was played, as music or as an effect.
  int Played(std::string_view clip) const {
    int n = 0;
    for (const std::string& c : clips_)
      if (c == clip) ++n;
    return n;
  }

  /// Creates the game at `level` of the mode's track, waits for its full-screen ads, and starts
  /// the attempt as the start button does.
  void StartAttempt(int level, AttemptMode mode = AttemptMode::Level) {
    AttemptFlow::CreateGame();
    std::string why;
    ASSERT_TRUE(AttemptFlow::ChooseLevel(mode, level, &why)) << why;
    LoadAndWait(mode);
    ASSERT_TRUE(AttemptFlow::Start(mode));
    Frames(1);
  }
  /// Loads the mode's scene and waits for the ads, counting the scene loads from there.
  void LoadAndWait(AttemptMode mode) {
    AttemptFlow::LoadScene(mode);
    engine::SceneManager::activeSceneChanged().Add([this](const std::string&, const std::string&) { ++loads; });
    ASSERT_TRUE(FramesUntil([] { return AdsReady(); }, kAdLoadFrames)) << "no ads loaded";
  }
  static bool AdsReady() {
    AdsController* ads = AdsController::Instance();
    return ads && ads->IsRewardedReady() && ads->IsInterstitialReady();
  }

  /// The cat reaches the finish now; returns once the win panel shows.
  void WinNow() {
    Controller().OnPlayerFinish();
    ASSERT_TRUE(FramesUntil([this] { return Win().IsShowing(); }, 300)) << "the win panel never showed";
  }
  /// A cone reaches the cat now; returns once the fail popup shows.
  void CatchNow() {
    Controller().OnEnermyDetectedPlayer();
    ASSERT_TRUE(FramesUntil([this] { return Fail().IsShowing(); }, 600)) << "the fail popup never showed";
  }
  /// A press and release on the button at `path`, and the frame that delivers them.
  void ClickAt(const std::string& path) {
    ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << path;
    Frames(1);
  }
  /// Frames until the ad on screen has gone and its answer has come back.
  void UntilAdGone(int maxFrames = 1200) {
    ASSERT_TRUE(FramesUntil([] { return !Network().showing(); }, maxFrames));
    Frames(2);
  }
  /// Closes the ad on screen before its end, as a player who skips it.
  void SkipAd() {
    ASSERT_NE(Network().showing(), nullptr);
    Network().Close();
    Frames(2);
  }

  WinPanel& Win() { return Panel<WinPanel>("winPanel"); }
  FailPopup& Fail() { return Panel<FailPopup>("failPopup"); }
  static sdk::LocalAdMediation& Network() { return *static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }

  /// The buttons have popped in to their full size and can be pressed.
  static bool Pressable(const engine::Ref<engine::Button>& btn) {
    return btn && btn->IsInteractable() && btn->transform()->localScale().x >= 0.99f;
  }
  static const std::string& LabelOf(const engine::Ref<engine::Button>& btn) {
    return btn->gameObject()->GetComponentInChildren<engine::Text>(true)->text;
  }
  int FullScreenShows(const std::string& format) const {
    int n = 0;
    for (const auto& e : Events("ad"))
      if (e.value("op", "") == "show" && e.value("format", "") == format) ++n;
    return n;
  }

  int loads = 0;

 private:
  int soundListener_ = 0;
  std::vector<std::string> clips_;
};

}  // namespace game::test
