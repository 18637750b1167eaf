// The home screen on the real gameplay scene: the locks and captions by level, the badges, the
// drawing of the missions with its countdown, the new-day check, a clock set back, the Halloween
// switch and the start and endless buttons.

#include "game/ui/panels/HomeScreenPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/scenes/AttemptFlow.h"
#include "tests/game/ui/TopbarFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using Status = SaveDataItem::ItemStatus;

/// Noon of 2026-06-15 UTC: far from a new year and from midnight in any time zone nearby.
constexpr int64_t kNoon = 1'781'524'800;
// Seconds in a day, the unit of the test clock.
constexpr int64_t kDay = 86'400;

// Runs the home screen against a clock the test owns. Time as the game reads it moves only when a
// test assigns now_, while frames advance only frame time, so a test can tell a countdown that
// ticks by itself from one that reads the clock again.
class HomeScreenTest : public TopbarFixture {
 protected:
  void SetUp() override {
    TopbarFixture::SetUp();
    // Installed before Open() creates the game, so the first launch already stamps its times from
    // now_.
    DataManager::clock = [this] { return now_; };
  }
  void TearDown() override {
    TopbarFixture::TearDown();
    // The clock captures this fixture and a URL hook may capture a test's locals, so both are
    // cleared before those objects go. The base tears down first, while the clock still answers.
    DataManager::clock = nullptr;
    engine::Application::SetOpenURLHook(nullptr);
  }
  /// The game on level `level` with its home screen up after the first frame.
  void Open(int level) {
    StartGame(level);
    Frames(1);
  }
  HomeScreenPanel& Home() { return Panel<HomeScreenPanel>("homeScreenPanel"); }
  /// Clicks as the player would; a click that cannot land fails with the interface's reason.
  void Click(const std::string& path) {
    std::string why;
    // Keeps the last logged text only. The listener is removed before the assertion, which may
    // return early and would leave it writing to a dead local.
    const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) { why = text; });
    const bool clicked = engine::UiSystem::Get().Click(path);
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(clicked) << why;
    Frames(1);
  }
  /// Frames for `seconds` of frame time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // A null part counts as not shown, and so does an active part under a hidden parent.
  static bool Shown(engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
  PlayerData& Record() { return DataSetUp::Record(Data()); }

  int64_t now_ = kNoon;
};

TEST_F(HomeScreenTest, TheMissionsAndTheEndlessRunOpenByLevelAndSayWhenTheyWillAndTheirBadgeWaitsForThem) {
  struct Case {
    int level;
    bool missions, endless;
  };
  // Levels count from 0 in the data and from 1 in the captions: the missions open at 2, shown as
  // \"Lv 3\", and the endless run at 9, shown as \"Lv 10\".
  const Case cases[] = {{1, false, false}, {2, true, false}, {8, true, false}, {9, true, true}};
  Open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Data().SetCurLevel(c.level);
    // A current mission reached and unclaimed: its badge shows only where the missions are open.
    Record().timeCdEvent = now_;
    Record().eventList = {EventData{7, 1, "win once", 1, EventType::LevelCompleted, 10}};
    // The counter of 1 meets the mission's target of 1, so only the level lock can hold the badge
    // back.
    Record().playerEventDatas = {{EventType::LevelCompleted, 1}, {EventType::CompleteAllEvent, 0}};
    Record().eventIdHasClaim.clear();
    // The scene is loaded again so that the home screen sets itself up from the record just
    // written.
    ReloadGameplay();
    EXPECT_EQ(Home().eventBtn->IsOnNotifiIcon(), c.missions);
    EXPECT_EQ(Home().eventBtn->interactable, c.missions);
    EXPECT_EQ(Shown(Home().unlockLvEventTxt.Get()), !c.missions);
    EXPECT_EQ(Shown(Home().cdEventTxt.Get()), c.missions);
    if (!c.missions) {
      EXPECT_EQ(Home().unlockLvEventTxt->text, "Unlock at\nLv 3");
    }
    EXPECT_EQ(Home().endLessBtn->interactable, c.endless);
    EXPECT_EQ(Shown(Home().unlockLvEndlessTxt.Get()), !c.endless);
    if (!c.endless) {
      EXPECT_EQ(Home().unlockLvEndlessTxt->text, "Unlock at\nLv 10");
    }
  }
}

TEST_F(HomeScreenTest, AFirstLaunchDrawsOneMissionOfEachDifficultyAndCountsDownThreeDays) {
  Open(2);
  const PlayerData& d = Record();
  EXPECT_EQ(d.timeCdEvent, now_);
  ASSERT_EQ(d.eventList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.eventList[i].diff, i + 1);
  ASSERT_FALSE(d.playerEventDatas.empty());
  // At most three mission types and the counter for completing them all, which comes last;
  // missions of one type share a counter, so there may be fewer.
  EXPECT_LE(d.playerEventDatas.size(), 4u);
  EXPECT_EQ(d.playerEventDatas.back().type, EventType::CompleteAllEvent);
  EXPECT_TRUE(d.eventIdHasClaim.empty());
  EXPECT_EQ(Home().cdEventTxt->text, "03d00h00m");
  Seconds(90);  // the routine counts on by itself, without reading the clock again
  // 259,200 - 90 = 259,110 seconds, which is 2 days, 23 hours, 58 minutes and 30 seconds; the
  // seconds are dropped.
  EXPECT_EQ(Home().cdEventTxt->text, "02d23h58m");
}

TEST_F(HomeScreenTest, ADrawingTakesOneMissionPerDifficultyAndSkipsADifficultyTheTableLacks) {
  auto mission = [](int32_t id, int32_t diff, EventType type) { return EventData{id, diff, "m", 5, type, 10}; };
  struct Case {
    const char* name;
    std::vector<EventData> table;
    std::vector<int32_t> diffs;
    std::vector<EventType> counters;
    bool logged;
  };
  // No table holds two missions of one difficulty, so a random pick has a single outcome. The
  // second is listed out of order to show that the result follows difficulty, not the table.
  const Case cases[] = {
      {"two of one type share a counter",
       {mission(1, 1, EventType::LevelCompleted), mission(2, 2, EventType::LevelCompleted),
        mission(3, 3, EventType::CollectionCoin)},
       {1, 2, 3},
       {EventType::LevelCompleted, EventType::CollectionCoin, EventType::CompleteAllEvent},
       false},
      {"three types, three counters",
       {mission(3, 3, EventType::UseCoin), mission(1, 1, EventType::DetectByEnemy),
        mission(2, 2, EventType::BuyShopCount)},
       {1, 2, 3},
       {EventType::DetectByEnemy, EventType::BuyShopCount, EventType::UseCoin, EventType::CompleteAllEvent},
       false},
      {"no mission of difficulty 2",
       {mission(1, 1, EventType::LevelCompleted), mission(3, 3, EventType::CollectionCoin)},
       {1, 3},
       {EventType::LevelCompleted, EventType::CollectionCoin, EventType::CompleteAllEvent},
       true},
      {"an empty table", {}, {}, {EventType::CompleteAllEvent}, true},
  };
  Open(2);
  std::vector<std::string> errors;
  // Captures the local error list, so it must be removed before the test ends; the loop uses only
  // EXPECT checks, which never return early.
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    DataSetUp::Missions(Data()) = c.table;
    // The period has only just begun, so it is the empty list that makes SetDataEvent() draw
    // again. The claimed id is planted to show that a drawing clears the claims.
    Record().eventList.clear();
    Record().eventIdHasClaim = {1};
    Home().SetDataEvent();
    std::vector<int32_t> diffs;
    for (const EventData& e : Record().eventList) diffs.push_back(e.diff);
    std::vector<EventType> counters;
    for (const PlayerEventData& p : Record().playerEventDatas) {
      counters.push_back(p.type);
      EXPECT_EQ(p.value, 0);
    }
    EXPECT_EQ(diffs, c.diffs);
    EXPECT_EQ(counters, c.counters);
    EXPECT_TRUE(Record().eventIdHasClaim.empty());
    EXPECT_EQ(!errors.empty(), c.logged);
  }
  engine::Log::RemoveListener(listener);
  // With a short set the countdown still runs the full period, and shows again without a loop.
  Home().Hide();
  Home().Show();
  Frames(1);
  EXPECT_EQ(Home().cdEventTxt->text, "03d00h00m");
}

TEST_F(HomeScreenTest, TheMissionsStayUntilThePeriodHasPassedAndAreDrawnAgainWhenItHas) {
  Open(2);
  const std::vector<EventData> first = Record().eventList;
  // The claimed id marks the current set: it survives while the missions stay and vanishes with a
  // drawing, even one that happens to pick the same missions.
  Record().eventIdHasClaim = {first.front().id};
  now_ += 259'200 - 1;  // three days less a second
  Home().SetDataEvent();
  EXPECT_EQ(Record().eventIdHasClaim.size(), 1u) << "a period not over keeps its missions";
  EXPECT_EQ(Record().timeCdEvent, kNoon);
  // The running countdown does not read the clock again, so the panel is hidden and shown to pick
  // up the moved time. One second is left, which reads as zero minutes.
  Home().Hide();
  Home().Show();
  Frames(1);
  EXPECT_EQ(Home().cdEventTxt->text, "00d00h00m");
  now_ += 1;
  // Both times have to move: now_ puts the clock at the end of the period, and the frames let the
  // countdown use up its last second and ask for a drawing.
  Seconds(1.5f);  // the last second runs out while the screen shows: the missions are drawn again
  EXPECT_EQ(Record().timeCdEvent, now_);
  EXPECT_TRUE(Record().eventIdHasClaim.empty());
  EXPECT_EQ(Home().cdEventTxt->text, "03d00h00m");
}

TEST_F(HomeScreenTest, AClockSetBackRestartsTheMissionPeriodFromNowAndNeverShowsMoreThanItsLength) {
  Open(2);
  const int32_t days = Record().dayLoginCount;
  const std::vector<EventData> missions = Record().eventList;
  // Missions are compared by id, which is enough to tell whether the set was drawn again.
  auto ids = [](const std::vector<EventData>& list) {
    std::vector<int32_t> out;
    for (const EventData& e : list) out.push_back(e.id);
    return out;
  };
  struct Step {
    int64_t at;
    int32_t daysAfter;
    int64_t periodStart;
    const char* countdown;
  };
  // Back a day, then back two: each time the period and the day stamp, ahead of the clock, start
  // again from now, counting nothing and drawing nothing. Then on to the real day: a day other
  // than the stamp's, so it counts; and the period runs out three days after its last start.
  const Step steps[] = {{kNoon - kDay, days, kNoon - kDay, "03d00h00m"},
                        {kNoon - 2 * kDay, days, kNoon - 2 * kDay, "03d00h00m"},
                        {kNoon + 3600, days + 1, kNoon - 2 * kDay, "00d23h00m"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at - kNoon);
    now_ = s.at;
    // Lets the new-day check see the moved clock before the login count is read.
    Frames(2);
    EXPECT_EQ(Record().dayLoginCount, s.daysAfter);
    Home().Hide();
    Home().Show();
    Frames(1);
    EXPECT_EQ(ids(Record().eventList), ids(missions)) << "no drawing while the period runs";
    EXPECT_EQ(Record().timeCdEvent, s.periodStart);
    EXPECT_EQ(Home().cdEventTxt->text, s.countdown);
  }
  // Three days after the period's last start (two days back), it has run.
  now_ = kNoon - 2 * kDay + 259'200;
  Home().Hide();
  Home().Show();
  Frames(2);
  EXPECT_EQ(Record().timeCdEvent, now_) << "drawn again when the period has run";
  EXPECT_EQ(Home().cdEventTxt->text, "03d00h00m");
}

// FormatCountdown() is static and needs no game, hence no fixture. Leftover seconds are cut rather
// than rounded, so 59 seconds read as zero minutes, and anything below zero reads as zero.
TEST(HomeScreenCountdown, TheCountdownReadsDaysHoursAndMinutesAndNeverANegativeNumber) {
  struct Case {
    int64_t seconds;
    const char* shown;
  };
  const Case cases[] = {{259'200, "03d00h00m"},
                        {2 * kDay + 3 * 3600 + 4 * 60 + 59, "02d03h04m"},
                        {59, "00d00h00m"},
                        {0, "00d00h00m"},
                        {-90, "00d00h00m"},
                        {12 * kDay, "12d00h00m"}};
  for (const Case& c : cases) EXPECT_EQ(HomeScreenPanel::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST_F(HomeScreenTest, ANewDayWhileTheScreenShowsCountsOnceAndUnlocksTheNextDailyItem) {
  Open(0);
  const int32_t days = Record().dayLoginCount;
  // Counts the daily items present in the saved collection, whatever their status; an unlock adds
  // one entry.
  auto dailyUnlocked = [&] {
    return std::count_if(Record().collections.begin(), Record().collections.end(),
                         [](const SaveDataItem& s) { return s.unlockType == ItemUnlockType::DailyLogin; });
  };
  const auto before = dailyUnlocked();
  EXPECT_FALSE(Home().dailyRewardBtn->IsOnNotifiIcon()) << "the first daily item is for the second day";
  now_ += kDay;
  // A single frame with the screen still up is enough; the panel is not shown again and the scene
  // is not reloaded.
  Frames(1);
  EXPECT_EQ(Record().dayLoginCount, days + 1);
  EXPECT_EQ(Record().lastDayLogin, DataManager::DayOfYear(now_));
  EXPECT_EQ(dailyUnlocked(), before + 1);
  EXPECT_TRUE(Home().dailyRewardBtn->IsOnNotifiIcon());
  // The clock stands still here, so further frames find the day already stamped and add nothing.
  Frames(3);
  EXPECT_EQ(Record().dayLoginCount, days + 1) << "one day counts once";
}

TEST_F(HomeScreenTest, TheDailyBadgeShowsWhileAnyDailyItemWaitsWhateverItsPlace) {
  auto item = [](int32_t id, ItemUnlockType type, Status status) {
    SaveDataItem s;
    s.SetData(id, "n", "N", status, ItemType::PlayerSkin, type);
    return s;
  };
  const SaveDataItem waiting = item(1, ItemUnlockType::DailyLogin, Status::HasUnlocked);
  const SaveDataItem claimed = item(2, ItemUnlockType::DailyLogin, Status::HasClaim);
  const SaveDataItem levelItem = item(3, ItemUnlockType::Level, Status::HasUnlocked);
  struct Case {
    std::vector<SaveDataItem> collections;
    bool badge;
  };
  // The last case puts the waiting item behind two that do not count, so a check that looks only
  // at the first entry fails. An unlocked level item does not light the daily badge.
  const Case cases[] = {
      {{}, false}, {{claimed, levelItem}, false}, {{waiting, claimed}, true}, {{claimed, levelItem, waiting}, true}};
  Open(0);
  for (const Case& c : cases) {
    Record().collections = c.collections;
    Ui().SetNotifiDailyBtn();
    EXPECT_EQ(Home().dailyRewardBtn->IsOnNotifiIcon(), c.badge) << c.collections.size();
    // The static check must agree with the badge that the controller has just set.
    EXPECT_EQ(HomeScreenPanel::DailyRewardWaits(Record()), c.badge);
  }
  Record().collections = {levelItem};
  Ui().SetNotifiCollectionBtn();
  EXPECT_TRUE(Home().collectionBtn->IsOnNotifiIcon());
  Record().collections = {claimed, item(4, ItemUnlockType::Level, Status::HasUsed)};
  // The first item is a copy of the claimed one, now marked as used, so both entries are in use
  // and the collection badge has to go out again.
  Record().collections.front().status = Status::HasUsed;
  Ui().SetNotifiCollectionBtn();
  EXPECT_FALSE(Home().collectionBtn->IsOnNotifiIcon());
}

TEST_F(HomeScreenTest, TheMissionsBadgeTurnsOnForAReachedUnclaimedMissionAndNeverOffByItself) {
  Open(2);
  // A reference into the saved list, good only while no drawing replaces it; the clock does not
  // move in this test, so the period cannot end.
  const EventData& first = Record().eventList.front();
  // Finds the counter by the mission's type. The drawing makes one for each type drawn, so the
  // search has a match to dereference.
  auto counter = [&]() -> PlayerEventData& {
    return *std::find_if(Record().playerEventDatas.begin(), Record().playerEventDatas.end(),
                         [&](const PlayerEventData& p) { return p.type == first.type; });
  };
  EXPECT_FALSE(Home().eventBtn->IsOnNotifiIcon());
  counter().value = first.value;
  Record().eventIdHasClaim = {first.id};
  Home().CheckNotifiEventBtn();
  EXPECT_FALSE(Home().eventBtn->IsOnNotifiIcon()) << "a claimed mission draws no badge";
  Record().eventIdHasClaim.clear();
  // Showing the panel runs the badge check by itself, without a call from the test.
  Home().Hide();
  Home().Show();
  EXPECT_TRUE(Home().eventBtn->IsOnNotifiIcon());
  // The mission is no longer reached, yet a new check leaves the badge lit; it takes the explicit
  // call below to clear it.
  counter().value = 0;
  Home().CheckNotifiEventBtn();
  EXPECT_TRUE(Home().eventBtn->IsOnNotifiIcon());
  Home().SetNotifiEventBtn(false);
  EXPECT_FALSE(Home().eventBtn->IsOnNotifiIcon());
}

TEST_F(HomeScreenTest, TheStoreBadgeShowsOnceFiveMinutesHavePassedSinceTheLastStoreAd) {
  struct Case {
    int64_t since;
    bool badge;
  };
  // The limit is inclusive: 299 seconds are too few and exactly 300 are enough.
  const Case cases[] = {
      {0, false}, {299, false}, {300, true}};
  Open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    // Put out by hand on each pass, so that a lit badge can only come from the Show() below.
    Home().shopBtn->SetNotifi(false);
    Record().timeCdWatchAds = now_ - c.since;
    Home().Hide();
    Home().Show();
    EXPECT_EQ(Home().shopBtn->IsOnNotifiIcon(), c.badge);
  }
}

TEST_F(HomeScreenTest, TheHalloweenSwitchFlipsTheModeAndTwiceLeavesItOff) {
  Open(0);
  ASSERT_TRUE(Shown(Home().btnHlwMode.Get())) << "the game offers the Halloween track";
  auto picture = [&] { return Home().btnHlwMode->gameObject()->GetComponent<engine::Image>()->sprite; };
  EXPECT_EQ(Home().txtHlwMode->text, "Halloween\nMode: OFF");
  // Sprite 1 is the picture for off and sprite 0 the one for on.
  EXPECT_EQ(picture(), Home().hlwModeSprites[1]);
  Click("homeScreenPanel/btnHlwMode");
  EXPECT_TRUE(HalloweenController::IsOn());
  EXPECT_EQ(Home().txtHlwMode->text, "Halloween\nMode: ON");
  EXPECT_EQ(picture(), Home().hlwModeSprites[0]);
  Click("homeScreenPanel/btnHlwMode");
  EXPECT_FALSE(HalloweenController::IsOn());
  EXPECT_EQ(Home().txtHlwMode->text, "Halloween\nMode: OFF");
  EXPECT_EQ(picture(), Home().hlwModeSprites[1]);
  // Walks the audio events in order and keeps the last looping clip, which tells the music from
  // one-shot sounds such as the button taps.
  std::string lastMusic;
  for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
    if (e.kind == engine::AudioEventKind::Play && e.loop) lastMusic = e.clip;
  EXPECT_EQ(lastMusic, SoundController::CHRISTMAS_BGM);

  // This flag says whether the game offers the track at all, while IsOn() is the mode the player
  // switches. With the offer withdrawn, OnHalloween() hides both the switch and the event button.
  HalloweenController::Instance()->isHalloweenOn = false;
  Home().OnHalloween();
  EXPECT_FALSE(Shown(Home().btnHlwMode.Get()));
  EXPECT_FALSE(Shown(Home().hlwEventBtn.Get()));
}

TEST_F(HomeScreenTest, TheStartButtonStartsTheLevelOnceAndMakesWay) {
  Open(3);
  Click("homeScreenPanel/startBtn");
  EXPECT_TRUE(Controller().IsPlaying());
  EXPECT_FALSE(Home().IsShowing());
  // Counts the recorded analytics events named level_start; an event without a name reads as empty
  // and is passed over.
  auto levelStarts = [&] {
    int n = 0;
    for (const auto& e : Events("analytics"))
      if (e.value("name", "") == "level_start") ++n;
    return n;
  };
  EXPECT_EQ(levelStarts(), 1);
  // The first press hid the panel, so it is forced back over the running level to give the second
  // press a button to land on.
  Home().ForceShow();
  Click("homeScreenPanel/startBtn");
  EXPECT_EQ(levelStarts(), 1) << "a second press while the level plays does nothing";
  EXPECT_TRUE(Home().IsShowing());
  bool mainDown = false;
  for (const auto& e : Events("anim")) mainDown |= e.value("name", "") == "main_down";
  EXPECT_TRUE(mainDown);
}

TEST_F(HomeScreenTest, ATouchBehindTheHomeScreenStartsNothing) {
  Open(3);
  // The flow is stepped by hand after the press and again after the release, so either half of the
  // touch could start the level if the screen did not block it.
  AttemptFlow flow;
  Press();
  Frames(1);
  flow.Update();
  Release();
  Frames(1);
  flow.Update();
  EXPECT_FALSE(Controller().IsPlaying());
  EXPECT_TRUE(Home().IsShowing());
  // Started directly rather than by touch, which the covering screen does not prevent.
  EXPECT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  EXPECT_FALSE(Home().IsShowing()) << "the sim's start makes way as the button does";
}

TEST_F(HomeScreenTest, TheEndlessButtonPutsTheTopBarInItsModeAndTheStoreLinkOpensTheGamesPage) {
  // Level 9 is the first at which the endless button can be pressed.
  Open(9);
  std::vector<std::string> opened;
  engine::Application::SetOpenURLHook([&](const std::string& url) { opened.push_back(url); });
  Click("homeScreenPanel/storeLinkBtn");
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // next check makes sure an id follows the prefix.
  EXPECT_EQ(opened.front().rfind("market://details?id=", 0), 0u);
  EXPECT_GT(opened.front().size(), std::string("market://details?id=").size());
  Click("homeScreenPanel/endLessBtn");
  EXPECT_FALSE(Home().IsShowing());
  EXPECT_TRUE(Topbar().playerScoreTxt->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Topbar().distanceOb->activeInHierarchy());
  // The panel is shown again first, because under a hidden panel the button would count as not
  // shown whatever HiddenRemoveAdsBtn() did.
  Home().Show();
  Home().HiddenRemoveAdsBtn();
  EXPECT_FALSE(Shown(Home().removeAdsBtn.Get()));
}

}  // namespace
}  // namespace game::test
