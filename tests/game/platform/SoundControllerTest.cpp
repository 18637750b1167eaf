/*
 * Checks which audio events, log lines and vibrations come out as the player's sound, music and
 * vibration settings change. The tests call the sound controller or the vibration helper, then
 * read what the null audio backend, the log capture or the fake vibrator recorded. Settings are
 * flipped by writing straight into the data manager's record, and the very next call is expected
 * to obey the new value. SetUp builds the data manager before the sound controller and ends by
 * clearing the event list, so expected counts start from zero.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/platform/SoundController.h"
#include "game/platform/Vibration.h"
#include "sdk/vibration/FakeVibrator.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/sdk/TempDir.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using engine::AudioEventKind;

// Serves both as the rate and as the number of samples, so each clip holds 8000 zeros.
constexpr int kClipRate = 8000;

/// The shipped content, a fresh save and a few silent clips, then the sound controller as the
/// loading scene builds it.
class SoundTest : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_TRUE(engine::Resources::SetContentDirectory(std::getenv("TIPTOE_CONTENT")));
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
    // Replaced before the DataManager component is added, so the manager is built with these five
    // clips. GAMEPLAY is left out on purpose of the list's use below: the missing-clip test needs
    // a name that is not there.
    DataManager::loaders.clips = [](std::string_view) {
      std::vector<NamedClip> clips;
      for (const char* name : {SoundController::BTN_TAP, SoundController::WIN, SoundController::CHRISTMAS_BGM,
                               SoundController::HLW_BGM, SoundController::RUN})
        clips.push_back({name, std::make_shared<engine::AudioClip>(name, kClipRate, std::vector<int16_t>(kClipRate))});
      return clips;
    };
    engine::GameObject* dmObject = engine::GameObject::Create("DataManager");
    data = dmObject->AddComponent<DataManager>();

    engine::GameObject* go = engine::GameObject::Create("SoundController");
    // The object stays inactive until both sources are assigned, so activation finds sourceBGM and
    // sourceSFX already set.
    go->SetActive(false);
    sound = go->AddComponent<SoundController>();
    sound->sourceBGM = engine::GameObject::Create("BGM", go->transform())->AddComponent<engine::AudioSource>();
    sound->sourceSFX = engine::GameObject::Create("SFX", go->transform())->AddComponent<engine::AudioSource>();
    go->SetActive(true);
    objectSource = engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>();
    Events().Clear();
  }
  // The loaders are static and would carry over into the next test, so they are put back to their
  // defaults. The preferences close here, before the member `dir` that holds their directory is
  // destroyed.
  void TearDown() override {
    PlatformFixture::TearDown();
    engine::PlayerPrefs::Close();
    DataManager::loaders = {};
  }

  // Dereferences the null backend, so the audio system must be running on it.
  engine::NullAudioBackend& Events() { return *engine::AudioSystem::Get().Null(); }

  sdk::test::TempDir dir;
  DataManager* data = nullptr;
  SoundController* sound = nullptr;
  engine::AudioSource* objectSource = nullptr;
};

TEST_F(SoundTest, SoundOffPlaysNothingAndLooksNothingUp) {
  DataSetUp::Record(*data).sound = false;
  engine::LogCapture cap;
  sound->PlayOneShotClipByName(SoundController::BTN_TAP);
  // An unknown name with sound off must not even be logged, which shows that the setting is
  // checked before the clip is looked up.
  sound->PlayOneShotClipByName("no such clip");
  sound->PlayObjectSound(objectSource, SoundController::RUN, true);
  sound->PlayObjectSound(objectSource);
  EXPECT_TRUE(Events().Events().empty());
  EXPECT_FALSE(cap.Contains("dont exist audio clip"));
  EXPECT_EQ(objectSource->clip, nullptr) << "the object's source is not touched";

  DataSetUp::Record(*data).sound = true;
  sound->PlayOneShotClipByName(SoundController::BTN_TAP);
  sound->PlayOneShotClipByName("no such clip");
  ASSERT_EQ(Events().Events().size(), 1u);
  EXPECT_EQ(Events().Events()[0].kind, AudioEventKind::OneShot);
  EXPECT_EQ(Events().Events()[0].clip, "10_ButtonTap");
  EXPECT_EQ(Events().Events()[0].object, "SFX");
  // The capture spans both halves of the test, so a count of one also proves that the first
  // unknown name stayed silent.
  EXPECT_EQ(cap.Count("dont exist audio clip"), 1);
}

TEST_F(SoundTest, MusicOffLeavesThePausedMenuMusicAndSwitchingItOnResumesIt) {
  sound->PlayBgMusicByName(SoundController::MENU(false), true);
  ASSERT_TRUE(sound->GetSourceBgm()->isPlaying());

  // The settings' music switch turned off.
  DataSetUp::Record(*data).music = false;
  sound->PauseBGM();
  // Drops the play and pause events, so the empty list below speaks for the refused WIN request
  // alone.
  Events().Clear();
  sound->PlayBgMusicByName(SoundController::WIN, true);
  EXPECT_TRUE(Events().Events().empty());
  EXPECT_EQ(sound->GetSourceBgm()->clip->name(), "Christmas Background");
  EXPECT_FALSE(sound->GetSourceBgm()->isPlaying());

  // And on again.
  DataSetUp::Record(*data).music = true;
  sound->ResumeBGM();
  ASSERT_EQ(Events().Events().size(), 1u);
  // UnPause rather than a new start: the paused clip is still on the source and carries on.
  EXPECT_EQ(Events().Events()[0].kind, AudioEventKind::UnPause);
  EXPECT_EQ(Events().Events()[0].clip, "Christmas Background");
  EXPECT_TRUE(sound->GetSourceBgm()->isPlaying());
}

TEST_F(SoundTest, WinMusicAndTheRunningLoopShareAClipOnTheirOwnSources) {
  sound->PlayBgMusicByName(SoundController::WIN, true);
  // PLAYER_RUN and WIN both name "happyhappy", so the object name is what tells the two events
  // apart.
  sound->PlayObjectSound(objectSource, SoundController::PLAYER_RUN, true);
  const auto& e = Events().Events();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].clip, "happyhappy");
  EXPECT_EQ(e[1].clip, "happyhappy");
  EXPECT_EQ(e[0].object, "BGM");
  EXPECT_EQ(e[1].object, "Player");
  EXPECT_TRUE(e[0].loop);
  EXPECT_TRUE(e[1].loop);
}

TEST_F(SoundTest, AMissingMusicClipIsLoggedAndNothingStarts) {
  engine::LogCapture cap;
  sound->PlayBgMusicByName(SoundController::GAMEPLAY, true);
  EXPECT_TRUE(Events().Events().empty());
  EXPECT_EQ(cap.Count("dont exist audio clip"), 1);
}

TEST_F(SoundTest, MenuMusicFollowsHalloweenMode) {
  EXPECT_STREQ(SoundController::MENU(false), "Christmas Background");
  EXPECT_STREQ(SoundController::MENU(true), "bg_halloween");
  // MenuMusic must answer even before a HalloweenController exists, and a newly created one starts
  // with the mode off.
  EXPECT_STREQ(HalloweenController::MenuMusic(), "Christmas Background") << "no switch: the mode is off";
  auto* halloween = engine::GameObject::Create("HalloweenController")->AddComponent<HalloweenController>();
  EXPECT_STREQ(HalloweenController::MenuMusic(), "Christmas Background");
  halloween->halloweenMode = true;
  EXPECT_STREQ(HalloweenController::MenuMusic(), "bg_halloween");
}

TEST_F(SoundTest, MuteAndUnmuteSetTheMusicVolume) {
  sound->MuteBGM();
  EXPECT_EQ(sound->GetSourceBgm()->volume, 0.0f);
  sound->UnmuteBGM();
  EXPECT_EQ(sound->GetSourceBgm()->volume, 1.0f);
}

TEST_F(SoundTest, VibrationOffSilencesEveryVibration) {
  auto vibrator = std::make_shared<sdk::FakeVibrator>();
  sdk::Services::SetVibrator(vibrator);
  int traced = 0;
  // The comparison adds 1 for a "vibrate" event and 0 for others. The lambda holds `traced` by
  // reference, so the listener has to be removed before this test returns.
  int listener =
      engine::Trace::AddListener([&](std::string_view ev, const engine::Trace::Fields&) { traced += ev == "vibrate"; });
  // The catch, a footstep, a stop and a gold icon arriving.
  const std::int64_t moments[] = {50, 10, 50, 50};
  DataSetUp::Record(*data).vibrations = false;
  for (auto ms : moments) Vibration::Vibrate(ms);
  EXPECT_EQ(vibrator->requests(), 0);
  EXPECT_EQ(traced, 0);

  DataSetUp::Record(*data).vibrations = true;
  for (auto ms : moments) Vibration::Vibrate(ms);
  engine::Trace::RemoveListener(listener);
  // The durations must arrive unchanged and in call order, with nothing left over from the four
  // silenced calls.
  EXPECT_EQ(vibrator->durations(), (std::vector<std::int64_t>{50, 10, 50, 50}));
  EXPECT_EQ(traced, 4);
}

}  // namespace
}  // namespace game::test
