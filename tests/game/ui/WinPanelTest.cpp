// The win panel through the real game: the gold a win pays by the win tables, the celebration
// with the bar towards the next level item, the buttons of a first win and of later ones, the
// claims with and without the rewarded ad, and a reload that ends the panel halfway.

#include "game/ui/panels/WinPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/events/HalloweenController.h"
#include "game/platform/SoundController.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "tests/game/ui/OutcomeFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

class WinPanelTest : public OutcomeFixture {
 protected:
  /// A level item this far off is never due in a test: no reward panel covers the win.
  static constexpr int32_t kNoItemSoon = 500;
  /// The balance before the last win of OfferLaterWin.
  int32_t goldBeforeWin = 0;

  /// A mission counting collected coins, so the claim's report can be read back.
  PlayerEventData& CoinMission() {
    DataSetUp::Record(Data()).playerEventDatas.push_back({EventType::CollectionCoin, 0});
    return DataSetUp::Record(Data()).playerEventDatas.back();
  }
  int32_t CoinsReported() {
    for (const PlayerEventData& e : Data().Record().playerEventDatas)
      if (e.type == EventType::CollectionCoin) return e.value;
    return -1;
  }
  /// A win past the first, with its buttons offered and a coin mission to report to.
  void OfferLaterWin() {
    StartAttempt(3);
    NextLevelItemAt(kNoItemSoon);
    CoinMission();
    goldBeforeWin = Data().Gold();
    WinNow();
    ASSERT_TRUE(FramesUntil([this] { return ButtonsOffered(); }, 600));
    engine::Transform* bonus = Win().claimBonusBtn->transform();
    EXPECT_TRUE(bonus->GetChild(bonus->childCount() - 1)->gameObject()->activeSelf()) << "the ad mark";
  }
  bool ButtonsOffered() {
    return Pressable(Win().claimBonusBtn) && (!Win().claimBtn->gameObject()->activeSelf() || Pressable(Win().claimBtn));
  }
  /// The next level item becomes the first unowned Level item, due at `count`; every other
  /// Level item lies far beyond it.
  const ItemData& NextLevelItemAt(int32_t count) {
    ItemData* chosen = nullptr;
    int32_t far = 1000;
    for (ItemData& item : DataSetUp::Items(Data())) {
      if (item.unlocktype != ItemUnlockType::Level) continue;
      if (!chosen && !Data().Record().FindCollectionItem(item.id)) {
        chosen = &item;
        item.count = count;
      } else {
        item.count = far++;
      }
    }
    EXPECT_NE(chosen, nullptr) << "the item table has no unowned level item";
    return *chosen;
  }
};

TEST_F(WinPanelTest, TheWinPaysTheRowOfItsTableAndTheBonusSixTimesOver) {
  struct Case {
    const char* name;
    int32_t counter;  ///< the level counter, already past the won level
    bool halloween;
    int32_t hlwLevel;
    int32_t gold;
  };
  const Case cases[] = {
      {"first win", 1, false, 0, 20},
      {"a middle row", 2, false, 0, 30},
      {"just past the end: the last row", 3, false, 0, 30},
      {"far past the end: the last row", 40, false, 0, 30},
      {"halloween: the row of its own level", 1, true, 1, 200},
      {"halloween level past its table", 1, true, 9, 300},
      {"halloween past the normal table: its last row", 3, true, 0, 300},
      {"halloween at its start", 0, true, 0, 100},
  };
  StartGame(0);
  Frames(1);
  DataSetUp::WinRewards(Data()) = {{0, 10}, {1, 20}, {2, 30}};
  DataSetUp::HalloweenWinRewards(Data()) = {{0, 100}, {1, 200}, {2, 300}};
  for (const Case& c : cases) {
    Data().SetCurLevel(c.counter);
    DataSetUp::Record(Data()).hlwLevel = c.hlwLevel;
    HalloweenController::Instance()->halloweenMode = c.halloween;
    EXPECT_EQ(Data().Rules().WinGold(c.halloween), c.gold) << c.name;
    Win().Show();
    EXPECT_EQ(Win().goldAmount, c.gold) << c.name;
    EXPECT_EQ(LabelOf(Win().claimBtn), std::to_string(c.gold)) << c.name;
    EXPECT_EQ(LabelOf(Win().claimBonusBtn), std::to_string(c.gold * 6)) << c.name;
  }
  HalloweenController::Instance()->halloweenMode = false;
}

TEST_F(WinPanelTest, TheBarFillsFromFortyToSixtyPercentWhenTheItemIsNotYetDue) {
  StartGame(7);
  const ItemData& item = NextLevelItemAt(10);
  ASSERT_FALSE(item.displayname.empty());
  DataSetUp::Record(Data()).curLevelSkin = 5;
  Frames(1);
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  const size_t owned = Data().Record().collections.size();
  WinNow();
  EXPECT_EQ(Played(SoundController::CELEBREATE), 1) << "the fanfare as the panel opens";
  ASSERT_TRUE(FramesUntil([this] { return Win().processGo->activeInHierarchy(); }, 300));
  EXPECT_NE(Win().iconImg->sprite, nullptr) << "the next item's icon";
  EXPECT_EQ(Win().itemNameTxt->text, item.displayname) << "named under its icon";
  EXPECT_TRUE(Win().itemNameTxt->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Win().collectionCompleteGo->activeInHierarchy());
  EXPECT_FALSE(Win().compteleIcon->activeInHierarchy()) << "the badge made way for the bar";
  std::vector<float> fills;
  FramesUntil(
      [&] {
        fills.push_back(Win().processBar->fillAmount);
        return ButtonsOffered();
      },
      300);
  ASSERT_GE(fills.size(), 60u);
  EXPECT_NEAR(fills.front(), 0.4f, 0.02f);
  EXPECT_FLOAT_EQ(fills.back(), 0.6f);
  for (size_t i = 1; i < fills.size(); ++i) ASSERT_GE(fills[i], fills[i - 1]) << "frame " << i;
  EXPECT_EQ(Win().processPercentTxt->text, "60 %");
  EXPECT_EQ(Played(SoundController::FILL_BAR), 1);
  EXPECT_EQ(Data().Record().curLevelSkin, 5) << "nothing was due";
  EXPECT_EQ(Data().Record().collections.size(), owned);
  EXPECT_TRUE(Win().claimBtn->gameObject()->activeSelf());
}

// The counter reaches the next item: the bar fills to the end and the item goes to the reward
// panel. The routine waits, from the next frame on, for an unlock popup that is open: the
// buttons come only once it has closed.
TEST_F(WinPanelTest, TheItemDueAtTheCounterIsHandedOverAndTheButtonsWaitForTheUnlockPopup) {
  StartGame(9);
  const ItemData& item = NextLevelItemAt(10);
  DataSetUp::Record(Data()).curLevelSkin = 5;
  Frames(1);
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  WinNow();
  ASSERT_TRUE(FramesUntil([this] { return Panel<RewardPanel>("rewardPanel").IsShowing(); }, 600));
  EXPECT_EQ(Win().processPercentTxt->text, "100 %");
  EXPECT_FLOAT_EQ(Win().processBar->fillAmount, 1);
  EXPECT_EQ(Data().Record().curLevelSkin, 10);
  const SaveDataItem* record = Data().Record().FindCollectionItem(item.id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->status, SaveDataItem::ItemStatus::HasUnlocked);
  // The reward is claimed: its panel goes and the unlock popup opens.
  Panel<RewardPanel>("rewardPanel").Hide();
  Panel<UnlockItemPopup>("unlockItemPopup").Show(item);
  bool offeredUnderThePopup = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        offeredUnderThePopup = offeredUnderThePopup || Win().claimBtn->gameObject()->activeSelf();
        return !Panel<UnlockItemPopup>("unlockItemPopup").IsShowing();
      },
      900));
  EXPECT_FALSE(offeredUnderThePopup);
  EXPECT_EQ(record->status, SaveDataItem::ItemStatus::HasClaim);
  ASSERT_TRUE(FramesUntil([this] { return ButtonsOffered(); }, 60));
  EXPECT_TRUE(Pressable(Win().claimBtn));
}

// A gift found on the road goes to the reward panel once the bar is done; the buttons wait for
// the offer to close.
TEST_F(WinPanelTest, TheRoadGiftIsOfferedThroughTheRewardPanel) {
  StartGame(3);
  NextLevelItemAt(kNoItemSoon);
  const ItemData* gift = nullptr;
  for (const ItemData& item : Data().Content().Items())
    if (item.unlocktype != ItemUnlockType::Level && !Data().Record().FindCollectionItem(item.id)) gift = &item;
  ASSERT_NE(gift, nullptr) << "the item table has no unowned item for a gift";
  Frames(1);
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  Controller().KeepGiftItem(gift);
  WinNow();
  bool barSeen = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        barSeen = barSeen || Win().processGo->activeInHierarchy();
        return Panel<RewardPanel>("rewardPanel").IsShowing();
      },
      600));
  EXPECT_TRUE(barSeen) << "the bar came first";
  const SaveDataItem* record = Data().Record().FindCollectionItem(gift->id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->status, SaveDataItem::ItemStatus::HasUnlocked);
  EXPECT_FALSE(FramesUntil([this] { return ButtonsOffered(); }, 60)) << "not under the offer";
  Panel<RewardPanel>("rewardPanel").Hide();
  EXPECT_TRUE(FramesUntil([this] { return ButtonsOffered(); }, 60));
}

// A level item and a road gift earned at the same win are offered one after the other: the
// gift never replaces the level item's offer, which is claimed before the gift shows.
TEST_F(WinPanelTest, ALevelItemAndARoadGiftAreOfferedInTurn) {
  StartGame(9);
  const ItemData& item = NextLevelItemAt(10);
  const ItemData* gift = nullptr;
  for (const ItemData& candidate : Data().Content().Items())
    if (candidate.unlocktype == ItemUnlockType::Shop && !Data().Record().FindCollectionItem(candidate.id))
      gift = &candidate;
  ASSERT_NE(gift, nullptr);
  Frames(1);
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  Controller().KeepGiftItem(gift);
  WinNow();
  ASSERT_TRUE(FramesUntil([this] { return Panel<RewardPanel>("rewardPanel").IsShowing(); }, 600));
  EXPECT_EQ(Panel<RewardPanel>("rewardPanel").nameTxt->text, item.displayname);
  Frames(60);
  EXPECT_EQ(Panel<RewardPanel>("rewardPanel").nameTxt->text, item.displayname) << "the gift waits its turn";
  ClickAt("rewardPanel/claimBtn");
  ASSERT_TRUE(FramesUntil([&] { return Panel<RewardPanel>("rewardPanel").IsShowing() && Panel<RewardPanel>("rewardPanel").nameTxt->text == gift->displayname; }, 1200));
  EXPECT_GE(Data().Record().FindCollectionItem(item.id)->status, SaveDataItem::ItemStatus::HasClaim)
      << "the level item is claimed";
  EXPECT_EQ(Data().Record().FindCollectionItem(gift->id)->status, SaveDataItem::ItemStatus::HasUnlocked);
  EXPECT_FALSE(ButtonsOffered());
}

TEST_F(WinPanelTest, TheBarAndItsPercentageTable) {
  struct Case {
    int32_t progress, span;
    float elapsed;
    float fill;
    const char* percent;
  };
  const Case cases[] = {
      {3, 5, 0, 0.4f, "40 %"}, {3, 5, 0.5f, 0.5f, "50 %"}, {3, 5, 1, 0.6f, "60 %"},   {3, 5, 1.5f, 0.6f, "60 %"},
      {1, 1, 1, 1, "100 %"},   {1, 8, 1, 0.125f, "12 %"},  {3, 8, 1, 0.375f, "38 %"}, {0, 0, 1, 1, "100 %"},
      {0, 4, 0, 0, "0 %"},     {-5, 4, 1, 0, "0 %"},   {7, 4, 1, 1, "100 %"},
  };
  for (const Case& c : cases) {
    const float fill = WinPanel::BarFill(c.progress, c.span, c.elapsed);
    EXPECT_FLOAT_EQ(fill, c.fill) << c.progress << "/" << c.span << " at " << c.elapsed;
    EXPECT_EQ(WinPanel::PercentText(fill), c.percent) << c.progress << "/" << c.span << " (halves go to even)";
  }
}

// The first win pays its free bonus, six times the table's 20, the moment it is won; the button
// only shows the coins flying to the counter, which shows the old balance until they land.
TEST_F(WinPanelTest, AFirstWinPaysTheFreeBonusAtTheWinAndReloadsAfterAnInterstitial) {
  StartAttempt(0);
  CoinMission();
  DataSetUp::WinRewards(Data()) = {{0, 10}, {1, 20}, {2, 30}};
  const int32_t before = Data().Gold();
  WinNow();
  EXPECT_EQ(Data().Gold(), before + 20 * 6) << "paid at the win";
  EXPECT_EQ(CoinsReported(), 20 * 6);
  ASSERT_TRUE(FramesUntil([this] { return ButtonsOffered(); }, 600));
  EXPECT_FALSE(Win().claimBtn->gameObject()->activeSelf()) << "a first win has no plain claim";
  engine::Transform* bonus = Win().claimBonusBtn->transform();
  EXPECT_FALSE(bonus->GetChild(bonus->childCount() - 1)->gameObject()->activeSelf()) << "no ad mark";
  EXPECT_EQ(LabelOf(Win().claimBonusBtn), std::to_string(20 * 6));
  engine::Text* counter = Panel<TopbarPanel>("topbarPanel").GetGoldTxt();
  EXPECT_EQ(counter->text, std::to_string(before)) << "the counter waits for the coins";
  const int menu = Played(HalloweenController::MenuMusic());
  ClickAt("winPanel/claimBonusBtn");
  EXPECT_EQ(Played(SoundController::CLAIM_COIN), 1);
  EXPECT_FALSE(Win().claimBonusBtn->interactable) << "locked once claimed";
  ASSERT_TRUE(FramesUntil([&] { return counter->text == std::to_string(before + 20 * 6); }, 300));
  EXPECT_EQ(Data().Gold(), before + 20 * 6) << "the claim only showed the payment";
  EXPECT_EQ(CoinsReported(), 20 * 6);
  ASSERT_TRUE(FramesUntil([this] { return loads > 0; }, 1200)) << "the scene was not loaded again";
  EXPECT_EQ(FullScreenShows("REWARDED"), 0) << "the first bonus needs no ad";
  EXPECT_EQ(FullScreenShows("INTER"), 1);
  EXPECT_EQ(Played(HalloweenController::MenuMusic()), menu + 1);
}

// A later win: the bonus asks for a rewarded ad; only an ad watched to its end pays it (six
// times, then the reload with no interstitial); a skipped one pays nothing and both buttons stay.
TEST_F(WinPanelTest, AWatchedBonusAdPaysSixTimesAndReloadsWithNoInterstitial) {
  OfferLaterWin();
  const int32_t amount = Win().goldAmount;
  EXPECT_EQ(Data().Gold(), goldBeforeWin + amount) << "the plain gold is paid at the win";
  ClickAt("winPanel/claimBonusBtn");
  ASSERT_NE(Network().showing(), nullptr) << "the rewarded ad";
  EXPECT_FALSE(Win().claimBtn->interactable) << "no other claim while the ad runs";
  UntilAdGone();
  ASSERT_TRUE(FramesUntil([this] { return loads > 0; }, 600));
  EXPECT_EQ(Data().Gold(), goldBeforeWin + amount * 6);
  EXPECT_EQ(CoinsReported(), amount * 6);
  EXPECT_EQ(FullScreenShows("INTER"), 0) << "the watched ad is the only one";
}

TEST_F(WinPanelTest, ASkippedBonusAdPaysNothingAndLeavesBothButtons) {
  OfferLaterWin();
  const int32_t gold = Data().Gold();
  const int32_t amount = Win().goldAmount;
  ClickAt("winPanel/claimBonusBtn");
  ASSERT_NE(Network().showing(), nullptr) << "the rewarded ad";
  Frames(30);
  SkipAd();
  Frames(120);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_EQ(CoinsReported(), amount) << "the win's own gold only";
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(Pressable(Win().claimBtn));
  EXPECT_TRUE(Pressable(Win().claimBonusBtn));
  // The plain gold is still there to take.
  const int menu = Played(HalloweenController::MenuMusic());
  ClickAt("winPanel/claimBtn");
  EXPECT_EQ(Played(SoundController::CLAIM_COIN), 2);
  ASSERT_TRUE(FramesUntil([this] { return loads > 0; }, 1200));
  EXPECT_EQ(Data().Gold(), gold) << "paid at the win, not again";
  EXPECT_EQ(CoinsReported(), amount);
  EXPECT_EQ(FullScreenShows("INTER"), 1);
  EXPECT_EQ(Played(HalloweenController::MenuMusic()), menu + 1);
}

// With no bar to fill, in Halloween mode or once every level item is owned, the badge stays on
// the card (no empty ring, no "0 %", no gap); only the complete collection says so.
TEST_F(WinPanelTest, WithNoBarToFillTheBadgeStaysAndACompleteCollectionIsSaid) {
  struct Case {
    const char* name;
    AttemptMode mode;
    bool allOwned;
    bool completeLine;
  };
  const Case cases[] = {
      {"halloween", AttemptMode::Halloween, false, false},
      {"every level item owned", AttemptMode::Level, true, true},
  };
  for (const Case& c : cases) {
    StartAttempt(3, c.mode);
    if (c.allOwned) {
      for (const ItemData& item : Data().Content().Items()) {
        if (item.unlocktype != ItemUnlockType::Level || Data().Record().FindCollectionItem(item.id)) continue;
        SaveDataItem owned;
        owned.SetData(item.id, item.name, item.displayname, SaveDataItem::ItemStatus::HasClaim, item.type, item.unlocktype);
        DataSetUp::Record(Data()).collections.push_back(owned);
      }
      ASSERT_EQ(Data().Rules().GetCurItemLevel(), nullptr) << c.name;
    }
    const int fills = Played(SoundController::FILL_BAR);
    WinNow();
    bool barSeen = false;
    bool badgeLeft = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
          barSeen = barSeen || Win().processGo->activeInHierarchy();
          badgeLeft = badgeLeft || !Win().compteleIcon->activeInHierarchy();
          return ButtonsOffered();
        },
        600))
        << c.name;
    EXPECT_FALSE(barSeen) << c.name;
    EXPECT_FALSE(badgeLeft) << c.name << ": the badge keeps the bar's place";
    EXPECT_EQ(Win().collectionCompleteGo->activeInHierarchy(), c.completeLine) << c.name;
    EXPECT_TRUE(Pressable(Win().claimBtn)) << c.name;
    EXPECT_EQ(Played(SoundController::FILL_BAR), fills) << c.name;
    Win().Hide();
    ReloadGameplay();
  }
}

// The scene goes while the bar fills, and again while the bonus ad is up: nothing of the old
// panel runs on, and the ad that ends afterwards pays nothing and loads nothing.
TEST_F(WinPanelTest, AReloadEndsThePanelsRoutineAndItsAdAnswer) {
  StartAttempt(3);
  NextLevelItemAt(kNoItemSoon);
  WinNow();
  ASSERT_TRUE(FramesUntil([this] { return Win().processGo->activeInHierarchy(); }, 300));
  ReloadGameplay();
  Frames(240);
  EXPECT_FALSE(Win().IsShowing());
  EXPECT_EQ(Played(SoundController::FILL_BAR), 1);

  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  WinNow();
  ASSERT_TRUE(FramesUntil([this] { return ButtonsOffered(); }, 600));
  const int32_t gold = Data().Gold();
  ClickAt("winPanel/claimBonusBtn");
  ASSERT_NE(Network().showing(), nullptr);
  const int loadsBefore = loads;
  ReloadGameplay();
  UntilAdGone();
  Frames(180);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_EQ(loads, loadsBefore + 1) << "only the reload of the test";
  EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch);
}

}  // namespace
}  // namespace game::test
