/*
 * Drives the daily reward popup, its rows and the unlock popup on the loaded gameplay scene. A
 * test writes the login day and the item records first and opens the popup afterwards, because a
 * row is checked in the state it takes at opening. Presses go through the UI system by object
 * path, and the test then plays the ad's ending by hand on the scripted network: Reward, then
 * Hidden, or DisplayFailed. Results are read back both from the saved record and from the row. An
 * index names the same item in `daily`, in the popup's rows and in the helpers.
 */
#include "game/ui/panels/DailyRewardPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/DailyReward.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"
#include "sdk/Services.h"
#include "sdk/ads/FakeAdMediation.h"
#include "tests/game/support/DataSetUp.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;
using sdk::AdFormat;

// Added to the current time in whole multiples, so each step lands on a later day at the same time
// of day.
constexpr int64_t kDaySeconds = 24 * 60 * 60;
/// Frames the ad controller may take to start its ad service (remote values, advertising id).
constexpr int kAdStartFrames = 600;
constexpr const char* kPopupPath = "UIController/dailyRewardPopup";
constexpr const char* kConfirmPath = "UIController/dailyRewardPopup/frame/confirmBtn";

/// The gameplay scene with a scripted ad network: the test says when a rewarded ad is ready and
/// how it ends.
class DailyRewardTest : public TopbarFixture {
 protected:
  // Calls the base GameFixture set-up directly, because the scripted network has to be registered
  // before StartGame loads the scene whose ad controller will look for it.
  void SetUp() override {
    GameFixture::SetUp();
    ads = std::make_shared<sdk::FakeAdMediation>();
    sdk::Services::SetAds(ads);
    StartGame();
    // The controller starts its ad service some frames after the scene is up, so this polls
    // instead of expecting it at once.
    ASSERT_TRUE(FramesUntil([&] { return ads->started(); }, kAdStartFrames)) << "the ad service never started";
    ads->Start();
    ASSERT_TRUE(AdsController::Instance()->IsInitialized());
    // Taken after StartGame, when the item table is loaded. A fatal failure here or above keeps
    // the test body from running.
    daily = DailyRewardPopup::DailyItems(Data());
    ASSERT_GE(daily.size(), 3u) << "the tests need three daily items";
  }

  DailyRewardPopup& Popup() { return Panel<DailyRewardPopup>("dailyRewardPopup"); }
  StartUnlockDailyPopup& UnlockPopup() { return Panel<StartUnlockDailyPopup>("startUnlockDailyPopup"); }
  RewardPanel& Reward() { return Panel<RewardPanel>("rewardPanel"); }
  // Looks the popup up on every call, so after a scene load it gives the new scene's row. A
  // reference kept from before the load must not be used again.
  DailyReward& Row(size_t i) { return *Popup().dailyRewards.at(i); }
  // A row's game object carries its item's name, which makes the path follow from the table and
  // not from the row's position.
  std::string RowPath(size_t i) { return std::string(kPopupPath) + "/frame/rewards/" + daily.at(i)->name; }

  // Writes the counter straight into the record. No day is counted and no item is unlocked by it,
  // so a test that needs a claim must add the record itself.
  void SetDay(int32_t day) { DataSetUp::Record(Data()).dayLoginCount = day; }
  void Record(size_t i, ItemStatus status) { Data().Rules().GrantItem(*daily.at(i), status); }
  // Null while the item has no record, which is how a locked item is saved.
  const SaveDataItem* RecordOf(size_t i) { return Data().Record().FindCollectionItem(daily.at(i)->id); }
  // Counts instead of finding, since a lookup by id would not show that a claim had added a second
  // record beside the first.
  int RecordsOf(size_t i) {
    const auto& all = Data().Record().collections;
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const SaveDataItem& s) { return s.id == daily.at(i)->id; }));
  }

  void Open() {
    Popup().Show();
    Frames(1);
  }
  // A refused click ends this helper only, and the test goes on. The last captured log line, if
  // there is one, is printed as the reason.
  void Click(const std::string& path) {
    engine::LogCapture log;
    ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << (log.Lines().empty() ? path : log.Lines().back().text);
    Frames(1);
  }
  /// A press on the row as the player would; false when the row's button would not take it.
  bool Press(size_t i) {
    engine::LogCapture log;
    const bool pressed = engine::UiSystem::Get().Click(RowPath(i));
    // Printed and not asserted, since the caller decides whether a refusal is a failure.
    if (!pressed && !log.Lines().empty()) std::cerr << log.Lines().back().text << "\n";
    Frames(1);
    return pressed;
  }
  // The unit id the controller itself uses, so the scripted answers reach the ad it asked for.
  std::string RewardedUnit() { return AdsController::Instance()->RewardedId(); }
  void ReadyRewarded() { ads->SetReady(AdFormat::Rewarded, RewardedUnit(), true); }
  // A running total for the whole test; cases that repeat compare it with a count taken just
  // before.
  int RewardedShows() { return ads->Count("show", AdFormat::Rewarded); }

  // Counts from the full list of audio events, so callers take a value before the action and
  // compare the difference.
  static int Played(const char* clip) {
    int n = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == clip) ++n;
    return n;
  }
  // Reads the object's own flag, so an icon counts as shown even if a parent is inactive.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
  // The row switches the bar's parent object, not the fill image, so the parent's flag is the one
  // to read.
  static bool ProgressShown(const DailyReward& row) {
    return row.processImg->transform()->parent()->gameObject()->activeSelf();
  }

  std::shared_ptr<sdk::FakeAdMediation> ads;
  // Pointers into the item table itself. They are used across scene loads, and reordering the
  // table would make them point at other items.
  std::vector<const ItemData*> daily;
};

TEST_F(DailyRewardTest, RowsStandForTheDailyItemsEarliestDayFirstWithTheirIconAndName) {
  // The rows follow the days whatever the table's order.
  std::vector<ItemData>& table = DataSetUp::Items(Data());
  // After this the pointers in `daily` refer to different items, so the expected order is asked
  // for again below.
  std::reverse(table.begin(), table.end());
  const std::vector<const ItemData*> byDay = DailyRewardPopup::DailyItems(Data());
  Open();
  ASSERT_EQ(Popup().dailyRewards.size(), byDay.size());
  for (size_t i = 0; i < byDay.size(); ++i) {
    const DailyReward& row = Row(i);
    if (i > 0) {
      // Not strictly less: two items may share a day.
      EXPECT_LE(byDay[i - 1]->count, byDay[i]->count);
    }
    EXPECT_EQ(row.item().id, byDay[i]->id) << i;
    EXPECT_EQ(row.gameObject()->name, byDay[i]->name);
    EXPECT_EQ(row.rewardImg->sprite, engine::SpriteRegistry::Get("IconShop/" + byDay[i]->name)) << i;
    EXPECT_NE(row.rewardImg->sprite, nullptr) << i;
  }
  EXPECT_FALSE(Popup().rewardPrefab->gameObject()->activeSelf()) << "the template stays out of the list";
  const DailyReward* sleepy = nullptr;
  for (const auto& row : Popup().dailyRewards)
    if (row->item().name == "cat_7") sleepy = row.Get();
  ASSERT_NE(sleepy, nullptr);
  // The label differs from the item's name, which serves as the sprite key and the object's name.
  EXPECT_EQ(sleepy->itemNameTxt->text, "SLEEPY");
}

TEST_F(DailyRewardTest, DailyItemsOfTheSameDayKeepTheirTableOrder) {
  std::vector<ItemData*> inTable;
  for (ItemData& item : DataSetUp::Items(Data()))
    if (item.unlocktype == ItemUnlockType::DailyLogin) inTable.push_back(&item);
  // Three items keep the last one distinct from the second, which is moved to another day below.
  ASSERT_GE(inTable.size(), 3u);
  // The last of the table shares the first one's day; the second moves after both.
  inTable.back()->count = inTable[0]->count;
  // If the first item is on day 1, the last is now on day 1 too and the second on day 2. The
  // expected order is first, last, second; a sort that did not keep ties in place could swap the
  // first two.
  inTable[1]->count = inTable[0]->count + 1;
  const std::vector<const ItemData*> byDay = DailyRewardPopup::DailyItems(Data());
  ASSERT_EQ(byDay.size(), inTable.size());
  EXPECT_EQ(byDay[0], inTable[0]);
  EXPECT_EQ(byDay[1], inTable.back());
  EXPECT_EQ(byDay[2], inTable[1]);
}

TEST_F(DailyRewardTest, ARowShowsItsDayTheClaimOrTheCheckByWhereThePlayerStands) {
  struct Case {
    const char* what;
    int32_t day;
    ItemStatus status;  // Locked: no record
    bool progress;
    float fill;
    const char* dayText;
    bool ad;
    bool checked;
    bool interactable;
  };
  // Daily item 1 (the second day's).
  const int32_t count = daily[1]->count;
  ASSERT_EQ(count, 2) << "the cases are written for the item of day 2";
  // With a count of 2, login day 1 fills 1 / 2 = 0.5 of the bar, and from day 2 on the bar is
  // gone. The ad icon needs a HasUnlocked record as well: on day 2 without one the button takes
  // presses but shows no icon.
  const Case cases[] = {
      {"first day", 0, ItemStatus::Locked, true, 0, "0 / 2 Day", false, false, false},
      {"one day to go", 1, ItemStatus::Locked, true, 0.5f, "1 / 2 Day", false, false, false},
      {"day come, not unlocked yet", 2, ItemStatus::Locked, false, 0, nullptr, false, false, true},
      {"unlocked", 2, ItemStatus::HasUnlocked, false, 0, nullptr, true, false, true},
      {"claimed", 3, ItemStatus::HasClaim, false, 0, nullptr, false, true, false},
      {"worn", 5, ItemStatus::HasUsed, false, 0, nullptr, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    Frames(1);
    // Cleared after the scene has run a frame, so a record added while it started is dropped too
    // and the case's own is the only one left.
    DataSetUp::Record(Data()).collections.clear();
    SetDay(c.day);
    if (c.status != ItemStatus::Locked) Record(1, c.status);
    Open();
    const DailyReward& row = Row(1);
    EXPECT_EQ(ProgressShown(row), c.progress);
    // The cases without a bar have a null day text, which must not reach the string comparison.
    if (c.progress) {
      EXPECT_FLOAT_EQ(row.processImg->fillAmount, c.fill);
      EXPECT_EQ(row.dayTxt->text, c.dayText);
    }
    EXPECT_EQ(Shown(row.adsIcon), c.ad);
    EXPECT_EQ(Shown(row.checkedIcon), c.checked);
    EXPECT_EQ(row.btn->interactable, c.interactable);
  }
}

TEST_F(DailyRewardTest, PressingARowWhoseItemIsNotUnlockedYetAsksForNoAd) {
  SetDay(2);
  // An ad is ready, so a count of zero below cannot come from a lack of ads.
  ReadyRewarded();
  Open();
  // The result is left unread: the button is interactable on this day, and what counts is that the
  // press leads to nothing.
  Press(1);
  EXPECT_EQ(RewardedShows(), 0);
  EXPECT_EQ(RecordOf(1), nullptr);
}

TEST_F(DailyRewardTest, OnlyAnAdWatchedToTheEndClaimsTheRow) {
  struct Case {
    const char* what;
    bool rewarded;
    bool displayFailed;
    ItemStatus after;
  };
  const Case cases[] = {
      {"watched to the end", true, false, ItemStatus::HasClaim},
      {"closed early", false, false, ItemStatus::HasUnlocked},
      {"failed to show", false, true, ItemStatus::HasUnlocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    Frames(1);
    DataSetUp::Record(Data()).collections.clear();
    SetDay(1);
    Record(0, ItemStatus::HasUnlocked);
    Open();
    ReadyRewarded();
    const int shows = RewardedShows();
    // Taken before the press, so the later check allows a single tap sound for the press and the
    // ad's answer together.
    const int taps = Played(SoundController::BTN_TAP);
    ASSERT_TRUE(Press(0));
    ASSERT_EQ(RewardedShows(), shows + 1);
    EXPECT_FALSE(Row(0).btn->interactable) << "the row waits for its ad's answer";
    if (c.rewarded) ads->Reward(RewardedUnit());
    // A failed display ends the ad in place of Hidden; the two endings are not sent for the same
    // ad.
    if (c.displayFailed) {
      ads->DisplayFailed(AdFormat::Rewarded, RewardedUnit());
    } else {
      ads->Hidden(AdFormat::Rewarded, RewardedUnit());
    }
    Frames(1);
    EXPECT_EQ(Played(SoundController::BTN_TAP), taps + 1) << "the answer taps";
    ASSERT_NE(RecordOf(0), nullptr);
    EXPECT_EQ(RecordOf(0)->status, c.after);
    // The claim has to change the status of the existing record, not add another.
    EXPECT_EQ(RecordsOf(0), 1);
    const bool claimed = c.after == ItemStatus::HasClaim;
    EXPECT_EQ(Shown(Row(0).checkedIcon), claimed);
    EXPECT_EQ(Shown(Row(0).adsIcon), !claimed);
    EXPECT_EQ(Row(0).btn->interactable, !claimed);
    if (claimed) continue;
    // The row stays usable: the next ad watched claims it.
    ReadyRewarded();
    ASSERT_TRUE(Press(0));
    ads->Reward(RewardedUnit());
    ads->Hidden(AdFormat::Rewarded, RewardedUnit());
    Frames(1);
    EXPECT_EQ(RecordOf(0)->status, ItemStatus::HasClaim);
    EXPECT_TRUE(Shown(Row(0).checkedIcon));
  }
}

TEST_F(DailyRewardTest, AClaimAfterReopeningThePopupClaimsThatRowOnly) {
  SetDay(2);
  Record(0, ItemStatus::HasUnlocked);
  Record(1, ItemStatus::HasUnlocked);
  Open();
  // Closing and opening again sets the rows up a second time; a press must still be tied to its
  // own row afterwards.
  Click(kConfirmPath);
  EXPECT_FALSE(Popup().IsShowing());
  Open();
  ReadyRewarded();
  ASSERT_TRUE(Press(1));
  ads->Reward(RewardedUnit());
  ads->Hidden(AdFormat::Rewarded, RewardedUnit());
  Frames(1);
  EXPECT_EQ(RecordOf(1)->status, ItemStatus::HasClaim);
  EXPECT_EQ(RecordOf(0)->status, ItemStatus::HasUnlocked);
  EXPECT_TRUE(Shown(Row(0).adsIcon));
}

TEST_F(DailyRewardTest, ADayThatComesWhileThePopupLivesOffersItsClaimAtTheNextOpening) {
  // Item 0 belongs to day 1, so on day 0 its row shows progress and takes no press.
  SetDay(0);
  Open();
  EXPECT_FALSE(Row(0).btn->interactable);
  Click(kConfirmPath);
  SetDay(1);
  Record(0, ItemStatus::HasUnlocked);
  Open();
  EXPECT_FALSE(ProgressShown(Row(0)));
  EXPECT_TRUE(Shown(Row(0).adsIcon));
  ReadyRewarded();
  EXPECT_TRUE(Press(0));
  EXPECT_EQ(RewardedShows(), 1);
}

TEST_F(DailyRewardTest, TheConfirmButtonClosesThePopupWithATap) {
  Open();
  // Taken after opening, so a sound made by the opening is not counted.
  const int taps = Played(SoundController::BTN_TAP);
  Click(kConfirmPath);
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Played(SoundController::BTN_TAP), taps + 1);
}

TEST_F(DailyRewardTest, TheUnlockPopupFillsTheDayBarThenShowsTheItemThenGoes) {
  const ItemData& item = *daily[2];
  ASSERT_EQ(item.count, 3);
  SetDay(3);
  Record(2, ItemStatus::HasUnlocked);
  const int fills = Played(SoundController::FILL_BAR);
  UnlockPopup().Show(item);
  StartUnlockDailyPopup& popup = UnlockPopup();
  EXPECT_TRUE(popup.IsShowing());
  EXPECT_TRUE(popup.process->activeSelf());
  EXPECT_FALSE(popup.info->activeSelf());
  EXPECT_EQ(popup.progessTxt->text, "3 / 3 Day");
  EXPECT_EQ(popup.nameTxt->text, item.displayname);
  EXPECT_EQ(popup.icon->sprite, engine::SpriteRegistry::Get("IconShop/" + item.name));
  EXPECT_EQ(Played(SoundController::FILL_BAR), fills + 1);

  // From two thirds to full, linearly over 1.5 s.
  struct Sample {
    float at;
    float fill;
  };
  // The bar starts at the previous day, (3 - 1) / 3 = 2/3. Half-way through the 1.5 s it has
  // gained half of the missing third, 1/6, and stands at 5/6.
  const Sample samples[] = {{0, 2.0f / 3}, {0.75f, 2.0f / 3 + 1.0f / 6}, {1.5f, 1}};
  // The distance the bar moves in one frame, allowed as error because the sampled frame may be one
  // off the exact time.
  constexpr float kOneFrameOfFill = (1.0f / 3) * kDt / StartUnlockDailyPopup::kFillSeconds;
  float elapsed = 0;
  for (const Sample& s : samples) {
    // Steps only the time since the last sample, rounded to the nearest frame; the first sample
    // steps none.
    Frames(static_cast<int>((s.at - elapsed) / kDt + 0.5f));
    elapsed = s.at;
    EXPECT_NEAR(popup.processBar->fillAmount, s.fill, kOneFrameOfFill + 1e-4f) << "at " << s.at;
  }
  Frames(1);
  EXPECT_FLOAT_EQ(popup.processBar->fillAmount, 1);
  EXPECT_EQ(popup.progessTxt->text, "3 / 3 Day");
  EXPECT_TRUE(popup.process->activeSelf());

  // The division cuts off a part frame, and the added one carries the popup past the switch.
  Frames(static_cast<int>(StartUnlockDailyPopup::kFullBarSeconds / kDt) + 1);
  EXPECT_FALSE(popup.process->activeSelf());
  EXPECT_TRUE(popup.info->activeSelf());
  EXPECT_TRUE(popup.IsShowing());

  EXPECT_FALSE(Reward().IsShowing());
  Frames(static_cast<int>(StartUnlockDailyPopup::kItemSeconds / kDt) + 1);
  EXPECT_FALSE(popup.IsShowing());
  // Handed on to the reward popup, where it is claimed.
  EXPECT_TRUE(Reward().IsShowing());
  EXPECT_EQ(Reward().nameTxt->text, item.displayname);
  // The handover itself claims nothing: the status stays as it was recorded.
  EXPECT_EQ(RecordOf(2)->status, ItemStatus::HasUnlocked);
  EXPECT_EQ(RecordsOf(2), 1);
}

TEST_F(DailyRewardTest, TheUnlockPopupsTextStartsFromTheDaysLoggedIn) {
  // After missed days the item of an earlier day is announced on a later one.
  SetDay(5);
  UnlockPopup().Show(*daily[0]);
  EXPECT_EQ(UnlockPopup().progessTxt->text, "5 / 1 Day");
  // The start is (1 - 1) / 1 = 0, counted from the item's day and not from login day 5.
  EXPECT_FLOAT_EQ(UnlockPopup().processBar->fillAmount, 0) << "day 1 has no day before it";
  Frames(static_cast<int>(StartUnlockDailyPopup::kFillSeconds / kDt) + 2);
  // The text ends on the item's own day: it begins at 5 and finishes at 1.
  EXPECT_EQ(UnlockPopup().progessTxt->text, "1 / 1 Day");
}

TEST_F(DailyRewardTest, FirstLaunchUnlocksNothingAndEachNewDayAnnouncesItsItem) {
  // Read before the clock is replaced, so both later days are counted from the same moment.
  const int64_t today = DataManager::Now();
  ASSERT_EQ(Data().Record().dayLoginCount, 0) << "a new record counts its first day as day 0";
  Data().Rules().UpdateDailyRewardItem();
  Frames(1);
  EXPECT_FALSE(UnlockPopup().IsShowing());
  EXPECT_EQ(RecordOf(0), nullptr);

  for (size_t next = 0; next < 2; ++next) {
    SCOPED_TRACE(next);
    const int64_t day = today + static_cast<int64_t>(next + 1) * kDaySeconds;
    // The day is captured by value, as the clock is still called after this loop step has ended.
    DataManager::clock = [day] { return day; };
    // As the home screen does when it sees a new day.
    ASSERT_TRUE(Data().Rules().CountDay());
    // Must follow CountDay, since the item to announce is chosen by the new day count: day 1 gives
    // item 0, day 2 gives item 1.
    Data().Rules().UpdateDailyRewardItem();
    Frames(1);
    EXPECT_TRUE(UnlockPopup().IsShowing());
    EXPECT_EQ(UnlockPopup().nameTxt->text, daily[next]->displayname);
    ASSERT_NE(RecordOf(next), nullptr);
    EXPECT_EQ(RecordOf(next)->status, ItemStatus::HasUnlocked);
    // One new day unlocks one item and does not run ahead to the next.
    EXPECT_EQ(RecordOf(next + 1), nullptr);
    FramesUntil([&] { return !UnlockPopup().IsShowing(); }, static_cast<int>(4 / kDt));
    EXPECT_FALSE(UnlockPopup().IsShowing());
    ASSERT_TRUE(Reward().IsShowing());
    EXPECT_EQ(Reward().nameTxt->text, daily[next]->displayname);
    // Declined for now: it stays to be claimed from the daily rewards.
    Reward().Hide();
  }
  // The clock is static and would otherwise stay replaced after this test.
  DataManager::clock = nullptr;
  Open();
  EXPECT_TRUE(Shown(Row(0).adsIcon));
  EXPECT_TRUE(Shown(Row(1).adsIcon));
  // The count stands at 2 and item 2 needs day 3, so its bar is still up.
  EXPECT_TRUE(ProgressShown(Row(2)));
}

TEST_F(DailyRewardTest, AReloadDuringTheUnlockLeavesNoRoutineBehind) {
  SetDay(1);
  Record(0, ItemStatus::HasUnlocked);
  // What a freshly loaded scene runs by itself on this day and record.
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  Frames(5);
  // The scene has routines of its own, so the popup's is counted on top of what runs after five
  // frames.
  const int settled = engine_->Routines().ActiveCount();
  UnlockPopup().Show(*daily[0]);
  EXPECT_EQ(engine_->Routines().ActiveCount(), settled + 1);
  // One second falls inside the 1.5 s fill, so the load interrupts a running sequence.
  Frames(static_cast<int>(1.0f / kDt));
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  Frames(5);
  // The sequence of the old popup never goes on in the new scene. (The scene's routine count is
  // no measure here: the connectivity check's probe ends on the web worker's own time.)
  Frames(static_cast<int>(3 / kDt));
  EXPECT_FALSE(UnlockPopup().IsShowing());
  EXPECT_FALSE(Reward().IsShowing());
  EXPECT_EQ(RecordOf(0)->status, ItemStatus::HasUnlocked);
}

TEST_F(DailyRewardTest, AnAdThatEndsAfterAReloadStillPaysAndTouchesNoOldRow) {
  SetDay(1);
  Record(0, ItemStatus::HasUnlocked);
  Open();
  ReadyRewarded();
  ASSERT_TRUE(Press(0));
  // The ad was asked for by a row that this load destroys, while the scripted network lives on in
  // the fixture and can still answer.
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  Frames(1);
  ads->Reward(RewardedUnit());
  ads->Hidden(AdFormat::Rewarded, RewardedUnit());
  Frames(1);
  EXPECT_EQ(RecordOf(0)->status, ItemStatus::HasClaim);
  // The new row has seen no ad, so its check can come only from the saved record.
  Open();
  EXPECT_TRUE(Shown(Row(0).checkedIcon));
}

}  // namespace
}  // namespace game::test
