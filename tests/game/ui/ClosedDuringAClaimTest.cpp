// A player who closes the game while a claim's effect still plays (the coins in the air, the
// counter counting) keeps what the claim paid: through the real panels, the game quits again and
// again during the effect and the record is read back from the file on disk each time.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/PlayerData.h"
#include "game/ui/panels/EventPanel.h"
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/HalloweenEventPanel.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/StorePanel.h"
#include "tests/game/ui/OutcomeFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

class ClosedDuringAClaimTest : public OutcomeFixture {
 protected:
  void SetUp() override {
    OutcomeFixture::SetUp();
    StartGame();
    Frames(1);
  }

  /// The game quits now (its quit saves the record) and the record is read back from the file.
  PlayerData QuitAndReadBack() {
    engine::Application::Quit();
    engine::Application::ResetQuit();
    std::ifstream in(engine::PlayerPrefs::FilePath());
    const nlohmann::json stored = nlohmann::json::parse(in);
    std::optional<PlayerData> record =
        PlayerData::FromJsonText(stored.at(RecordStore::kPlayerDataKey).get<std::string>());
    EXPECT_TRUE(record.has_value());
    return record.value_or(PlayerData{});
  }

  /// Quits every few frames over `frames` frames of the effect (the first at once, in the
  /// claim's own frame) and checks what the file holds each time; a quit costs the whole game's
  /// quit work, so not at every single frame.
  void QuitThroughout(int frames, const std::function<void(const PlayerData&)>& check) {
    constexpr int kEvery = 10;
    engine::Ref<GameplayController> scene = &Controller();
    for (int i = 0; i < frames && scene; i += kEvery) {
      SCOPED_TRACE("quit at frame " + std::to_string(i) + " of the effect");
      check(QuitAndReadBack());
      Frames(kEvery);
    }
  }

  void Click(const std::string& path) { ClickAt(path); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(ClosedDuringAClaimTest, AFinishedMissionKeepsItsGold) {
  PlayerData& record = DataSetUp::Record(Data());
  record.eventList = {{11, 1, "Win 2 levels", 2, EventType::LevelCompleted, 50}};
  record.playerEventDatas = {{EventType::LevelCompleted, 2}, {EventType::CompleteAllEvent, 0}};
  record.eventIdHasClaim.clear();
  Panel<EventPanel>("eventPanel").Show();
  Frames(1);
  const int32_t gold = Data().Gold();
  Click("UIController/eventPanel/frame/eventTranform/event0/claimBtn");
  QuitThroughout(3 * 60, [&](const PlayerData& stored) {
    EXPECT_EQ(stored.gold, gold + 50);
    EXPECT_EQ(stored.eventIdHasClaim, std::vector<int32_t>{11});
  });
}

TEST_F(ClosedDuringAClaimTest, AHalloweenCoinStepKeepsItsGold) {
  Data().Rules().TrackHalloweenGameEvent(HalloweenEventType::LevelCompleted, 3);
  Panel<HalloweenEventPanel>("halloweenEventPanel").Show();
  Frames(1);
  const HalloweenEventData& step = Data().Content().HalloweenSteps().front();
  ASSERT_EQ(step.rewardtype, HalloweenEventRewardType::Coin) << "the table's first step pays gold";
  const int32_t gold = Data().Gold();
  Click("UIController/halloweenEventPanel/frame/eventTranform/event0/claimBtn");
  QuitThroughout(3 * 60, [&](const PlayerData& stored) {
    EXPECT_EQ(stored.gold, gold + step.reward);
    EXPECT_EQ(stored.hlwEventIdHasClaim, std::vector<int32_t>{step.id});
  });
}

TEST_F(ClosedDuringAClaimTest, TheStoresRewardedGoldIsKeptWithItsCoolDown) {
  ASSERT_TRUE(FramesUntil([] { return AdsController::Instance()->IsRewardedReady(); }, kAdLoadFrames));
  DataSetUp::Record(Data()).timeCdWatchAds = 0;
  Panel<StorePanel>("storePanel").Show();
  Seconds(StorePanel::kFigureRunSeconds + 1);
  const int32_t gold = Data().Gold();
  const int32_t ad = Data().Rules().ShopRowInForce()->ad;
  Click("UIController/storePanel/watchAdsBtn");
  // The ad closes itself at its end; its answer pays.
  ASSERT_TRUE(FramesUntil([&] { return Data().Gold() != gold; }, 60 * 60));
  const int64_t coolDownFrom = Data().Record().timeCdWatchAds;
  ASSERT_GT(coolDownFrom, 0);
  QuitThroughout(3 * 60, [&](const PlayerData& stored) {
    EXPECT_EQ(stored.gold, gold + ad);
    EXPECT_EQ(stored.timeCdWatchAds, coolDownFrom);
  });
}

TEST_F(ClosedDuringAClaimTest, TheEndlessResultKeepsItsGoldAndTheBestScore) {
  AttemptFlow::LoadScene(AttemptMode::Endless);
  Frames(1);
  DataSetUp::Record(Data()).besScoreEndlessMode = 3;
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Endless));
  Frames(1);
  RaiseEndlessScoreTo(7);
  Controller().OnEnermyDetectedPlayer();
  FailEndlessPopup& popup = Panel<FailEndlessPopup>("failEndlessPopup");
  ASSERT_TRUE(FramesUntil([&] { return popup.closeBtn->gameObject()->activeInHierarchy(); }, 600));
  Click("UIController/failEndlessPopup/continueOb/closeBtn");
  ASSERT_TRUE(FramesUntil([&] { return Pressable(popup.claimBtn); }, 600));
  if (Panel<RewardPanel>("rewardPanel").IsShowing()) Panel<RewardPanel>("rewardPanel").Hide();
  const int32_t gold = Data().Gold();
  Click("UIController/failEndlessPopup/claimBtn");
  QuitThroughout(3 * 60, [&](const PlayerData& stored) {
    EXPECT_EQ(stored.gold, gold + 7 * 3);
    EXPECT_EQ(stored.besScoreEndlessMode, 7);
  });
}

TEST_F(ClosedDuringAClaimTest, TheWinKeepsItsGoldFromTheMomentItIsWon) {
  Data().SetCurLevel(3);
  ReloadGameplay();
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  const int32_t gold = Data().Gold();
  Controller().OnPlayerFinish();
  const int32_t paid = Data().Rules().WinGold(false);
  ASSERT_GT(paid, 0);
  // The walk, the camera, the badge and the bar, then the buttons waiting for a tap.
  QuitThroughout(8 * 60, [&](const PlayerData& stored) {
    EXPECT_EQ(stored.gold, gold + paid);
    EXPECT_EQ(stored.level, 4);
  });
  EXPECT_TRUE(Win().IsShowing());
}

}  // namespace
}  // namespace game::test
