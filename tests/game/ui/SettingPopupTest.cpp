/*
 * Drives the settings popup through clicks on its three switches and its close button, and checks
 * what reaches the save record, the music source and the logged taps and vibrations. Each test
 * puts the game into a known state, shows the popup, then clicks by scene path. The switches take
 * their faces from the record when the popup shows, so saved values have to be written before that
 * call.
 */
#include "game/ui/panels/SettingPopup.h"

#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

constexpr const char* kBgmSwitch = "settingPopup/popup/toggleBgmRow/toggleBgm";
constexpr const char* kSfxSwitch = "settingPopup/popup/toggleSfxRow/toggleSfx";
constexpr const char* kVibSwitch = "settingPopup/popup/toggleVibRow/toggleVib";

class SettingPopupTest : public PopupFixture {
 protected:
  SettingPopup& Popup() { return Panel<SettingPopup>("settingPopup"); }
  PlayerData& Saved() { return DataSetUp::Record(Data()); }
  engine::AudioSource& Music() { return *SoundController::Instance()->sourceBGM; }
  /// Whether the switch shows its on face (and not its off face).
  static bool ShowsOn(const ToggleBtn& toggle) {
    // Both faces are checked, so a switch with both or neither of them active counts as off; only
    // the first object of each list is looked at.
    return toggle.ons.front()->activeSelf() && !toggle.offs.front()->activeSelf();
  }
};

TEST_F(SettingPopupTest, SwitchesStartFromTheSaveAndEachFlipClicksBeforeItChangesIt) {
  struct Case {
    const char* name;
    const char* path;
    bool PlayerData::*field;
    bool saved;
    /// Sound effects turned on are silent: the click comes while they are still off.
    int taps;
  };
  const Case cases[] = {
      {"music off", kBgmSwitch, &PlayerData::music, true, 1},
      {"music on", kBgmSwitch, &PlayerData::music, false, 1},
      {"sound off", kSfxSwitch, &PlayerData::sound, true, 1},
      {"sound on", kSfxSwitch, &PlayerData::sound, false, 0},
      {"vibration off", kVibSwitch, &PlayerData::vibrations, true, 1},
      {"vibration on", kVibSwitch, &PlayerData::vibrations, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReloadGameplay();
    // All three flags start true and then one takes the case's value, so in the off-to-on cases a
    // switch bound to another's flag shows the wrong face.
    Saved().music = Saved().sound = Saved().vibrations = true;
    Saved().*c.field = c.saved;
    Popup().Show();
    Frames(1);
    const ToggleBtn* toggles[] = {Popup().toggleBgm.Get(), Popup().toggleSfx.Get(), Popup().toggleVib.Get()};
    const bool shown[] = {Saved().music, Saved().sound, Saved().vibrations};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShowsOn(*toggles[i]), shown[i]) << i;

    // Counted after the popup has shown, so the difference holds the taps of this one click and
    // nothing from the opening.
    const int before = Taps();
    Click(c.path);
    EXPECT_EQ(Saved().*c.field, !c.saved);
    EXPECT_EQ(Taps() - before, c.taps);
  }
}

TEST_F(SettingPopupTest, MusicOffPausesTheTuneAndOnResumesItWhereItStopped) {
  SoundController::Instance()->PlayBgMusicByName(SoundController::LOADING_BGM, true);
  ASSERT_TRUE(Music().isPlaying());
  Popup().Show();
  Frames(30);

  Click(kBgmSwitch);
  EXPECT_FALSE(Data().Record().music);
  EXPECT_FALSE(Music().isPlaying());
  const float stoppedAt = Music().time();
  Frames(60);
  EXPECT_FLOAT_EQ(Music().time(), stoppedAt) << "a paused tune holds its place";

  Click(kBgmSwitch);
  EXPECT_TRUE(Data().Record().music);
  EXPECT_TRUE(Music().isPlaying());
  // Two frames of play are allowed for, since the tune already runs again when its time is read.
  EXPECT_NEAR(Music().time(), stoppedAt, 2 * kDt) << "it goes on from where it stopped";
}

TEST_F(SettingPopupTest, VibrationOffMakesLaterCoinLandingsSilentToTheTouch) {
  constexpr int kCoins = 3;
  constexpr float kFlightSeconds = 0.5f;
  constexpr int kLandedFrames = 120;
  struct Case {
    bool switchOff;
    int vibrations;
  };
  const Case cases[] = {{false, kCoins}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchOff ? "switched off" : "left on");
    ReloadGameplay();
    DataSetUp::Record(Data()).vibrations = true;
    Popup().Show();
    Frames(1);
    if (c.switchOff) Click(kVibSwitch);
    // The baseline is taken after the switch was clicked, so the count covers what follows the
    // coin spawn alone: 3 coins give 3 events when left on and 0 when switched off.
    const size_t before = Events("vibrate").size();
    Ui().SpawnGold(Popup().popup.Get(), Topbar().GetGoldTxt()->transform(), kFlightSeconds, kCoins, nullptr);
    Frames(kLandedFrames);
    EXPECT_EQ(static_cast<int>(Events("vibrate").size() - before), c.vibrations);
  }
}

TEST_F(SettingPopupTest, ShowingSizesTheFrameAndClosingClicks) {
  // A wrong size is planted first, so the later equality shows that the popup sets its frame size
  // itself.
  Popup().popup->sizeDelta = {10, 10};
  Popup().Show();
  Frames(1);
  EXPECT_TRUE(Popup().IsShowing());
  EXPECT_EQ(Popup().popup->sizeDelta, SettingPopup::kFrameSize);

  const int before = Taps();
  Click("settingPopup/popup/closeBtn");
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Taps() - before, 1);
}

}  // namespace
}  // namespace game::test
