/*
 * Plays through the store as a player would: the figure runs in, the machine starts, gold is spent
 * on a draw or earned from a rewarded ad, and an unlock popup follows a draw that won something.
 * buyShopCount picks the row that sets the price and the ad's pay, so a successful draw moves the
 * store on to the next row. Two times run side by side: frames drive the animations and the
 * ticking countdown, while the replaced clock, which moves only when a test changes it, says how
 * long ago the last ad reward was.
 */
#include "game/ui/panels/StorePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/platform/SoundController.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/ui/TopbarFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

constexpr int64_t kNoon = 1'773'144'000;  // 10 March 2026, 12:00 UTC
/// The figure's run and the machine's "start", with a frame to spare.
constexpr float kStoreOpensSeconds = StorePanel::kFigureRunSeconds + 1;
/// Long enough for "trade" to finish.
constexpr float kTradeSeconds = 2;
/// The unlock popup's opening and its look at the item, with time to spare.
constexpr int kPopupFrames = 60 * 8;
constexpr const char* kPurchasePath = "UIController/storePanel/purchaseBtn";
constexpr const char* kWatchAdsPath = "UIController/storePanel/watchAdsBtn";

class StoreTest : public TopbarFixture {
 protected:
  // The clock goes in after the base set-up and before the game starts, so the game reads now_
  // from its start. Frames do not move it; a test adds to now_ to let wall time pass.
  void SetUp() override {
    TopbarFixture::SetUp();
    DataManager::clock = [this] { return now_; };
    StartGame();
    Frames(1);
  }
  // The clock is static and its lambda holds this fixture's pointer, so it has to be cleared
  // before the fixture is gone. The base tears down first, with the clock still in place.
  void TearDown() override {
    TopbarFixture::TearDown();
    DataManager::clock = nullptr;
  }

  StorePanel& Store() { return Panel<StorePanel>("storePanel"); }
  PlayerData& Record() { return DataSetUp::Record(Data()); }
  const ShopData& Row(size_t i) { return Data().Content().StoreRows().at(i); }

  // Adding half before the cut to int rounds to the nearest frame: a time worth 2.6 frames runs 3,
  // one worth 2.4 runs 2.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  /// Opens the store and waits until the machine has started.
  void OpenStore() {
    Store().Show();
    Seconds(kStoreOpensSeconds);
  }
  /// A draw as the player makes it: the purchase button, the whole "trade", then the unlock
  /// popup's opening of the item until it closes. Tells whether the popup opened.
  bool Draw() {
    EXPECT_TRUE(engine::UiSystem::Get().Click(kPurchasePath));
    Frames(1);
    EXPECT_EQ(Machine(), StorePanel::kMachineTrade);
    Seconds(kTradeSeconds);
    // Read at the end of the trade, before the wait below, which has nothing to wait for if no
    // popup opened.
    const bool opened = Panel<UnlockItemPopup>("unlockItemPopup").IsShowing();
    EXPECT_TRUE(FramesUntil([this] { return !Panel<UnlockItemPopup>("unlockItemPopup").IsShowing(); }, kPopupFrames));
    return opened;
  }
  std::string Machine() {
    const engine::TrackEntry* entry = Store().anim->AnimationState().GetCurrent(0);
    return entry ? entry->Name() : "";
  }
  bool CanBuy() { return Store().purchaseBtn->interactable; }
  size_t StoreItemsOwned() {
    return static_cast<size_t>(
        std::count_if(Record().collections.begin(), Record().collections.end(),
                      [](const SaveDataItem& s) { return s.unlockType == ItemUnlockType::Shop; }));
  }
  size_t StoreItemCount() {
    return static_cast<size_t>(std::count_if(Data().Content().Items().begin(), Data().Content().Items().end(),
                                             [](const ItemData& i) { return i.unlocktype == ItemUnlockType::Shop; }));
  }
  // A mission without a counter in the record reads as 0, the same as one that has not moved, so a
  // test that expects progress has to put the counters in first.
  int32_t Mission(EventType type) {
    for (const auto& counter : Record().playerEventDatas)
      if (counter.type == type) return counter.value;
    return 0;
  }
  // Counts one-shot plays of the clip over the whole event log, so a test that needs a single step
  // takes the difference of two calls.
  static int Plays(const char* clip) {
    int n = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == clip) ++n;
    return n;
  }
  /// The badge of the home screen's store button, under the store.
  bool HomeBadge() { return Panel<HomeScreenPanel>("homeScreenPanel").shopBtn->IsOnNotifiIcon(); }
  bool AdAvailable() {
    NotifiBtn& btn = *Store().watchAdsBtn;
    return btn.interactable && btn.IsOnNotifiIcon() && !Store().cdTxt->gameObject()->activeSelf();
  }

  int64_t now_ = kNoon;
};

TEST_F(StoreTest, TheFigureRunsInThenTheMachineStartsAndThePurchaseWaitsForIt) {
  // With gold for the first row in hand from the start, a purchase that is off cannot be blamed on
  // the price, only on the machine not having started.
  Record().gold = Row(0).price;
  Store().Show();
  EXPECT_EQ(Machine(), StorePanel::kMachineNoStart);
  EXPECT_FALSE(CanBuy()) << "not before the machine has started";
  auto* figure = static_cast<engine::RectTransform*>(Store().character->transform());
  EXPECT_FLOAT_EQ(figure->anchoredPosition.x, StorePanel::kFigureStartX);
  EXPECT_FLOAT_EQ(figure->localScale().x, StorePanel::kFigureScale);
  EXPECT_EQ(Store().character->AnimationState().GetCurrent(0)->Name(), StorePanel::kFigureRun);
  Seconds(StorePanel::kFigureRunSeconds / 2);
  EXPECT_NEAR(figure->anchoredPosition.x, (StorePanel::kFigureStartX + StorePanel::kFigureStopX) / 2, 20)
      << "a steady run";
  EXPECT_FALSE(CanBuy());
  Seconds(kStoreOpensSeconds - StorePanel::kFigureRunSeconds / 2);
  EXPECT_FLOAT_EQ(figure->anchoredPosition.x, StorePanel::kFigureStopX);
  EXPECT_EQ(Store().character->AnimationState().GetCurrent(0)->Name(), StorePanel::kFigureStand);
  EXPECT_EQ(Machine(), StorePanel::kMachineIdle);
  EXPECT_TRUE(CanBuy()) << "gold exactly the first price";
}

TEST_F(StoreTest, TheTextsAndThePurchaseFollowTheRowInForce) {
  struct Case {
    int32_t count;
    int32_t goldOverPrice;
  };
  // Equal gold is enough and one coin less is not; row 4 checks that price and ad amount come from
  // the count, not from the first row.
  for (const Case& c : {Case{0, 0}, Case{0, -1}, Case{4, 25}, Case{4, -1}}) {
    SCOPED_TRACE(c.count);
    Record().buyShopCount = c.count;
    Record().gold = Row(c.count).price + c.goldOverPrice;
    OpenStore();
    EXPECT_EQ(Store().priceTxt->text, std::to_string(Row(c.count).price));
    EXPECT_EQ(Store().amountAdsTxt->text, std::to_string(Row(c.count).ad));
    EXPECT_EQ(Store().goldTxt->text, std::to_string(Record().gold));
    EXPECT_EQ(CanBuy(), c.goldOverPrice >= 0);
    Store().Hide();
  }
}

TEST_F(StoreTest, ADrawGrantsAnUnownedStoreItemAndTakesTheGoldAfterTheCountRises) {
  // Enough for exactly two draws, so the second must end at 0 and leave the third row out of
  // reach.
  Record().gold = Row(0).price + Row(1).price;
  // The missions in force count what the store spends and buys.
  Record().playerEventDatas = {{EventType::UseCoin, 0}, {EventType::BuyShopCount, 0}};
  const size_t owned = StoreItemsOwned();
  std::vector<int32_t> countAtGoldNotice;
  // The callback notes the count at the moment gold changes; a value of 1 proves the count was
  // raised first. The subscription object is kept for as long as the notices are wanted.
  engine::Subscription countAtGold =
      Data().SubscribeGoldChange([&] { countAtGoldNotice.push_back(Record().buyShopCount); });
  OpenStore();
  EXPECT_TRUE(Draw()) << "the item is opened for the player";

  EXPECT_EQ(Plays(SoundController::UNLOCK_CASE), 1);
  ASSERT_EQ(StoreItemsOwned(), owned + 1);
  const SaveDataItem& won = Record().collections.back();
  EXPECT_EQ(won.status, ItemStatus::HasClaim);
  ASSERT_NE(Data().Content().FindItem(won.id), nullptr);
  EXPECT_EQ(Data().Content().FindItem(won.id)->unlocktype, ItemUnlockType::Shop);
  EXPECT_EQ(Record().buyShopCount, 1);
  EXPECT_EQ(Record().gold, Row(1).price);
  EXPECT_EQ(Data().GoldBefore(), Row(0).price + Row(1).price);
  EXPECT_EQ(countAtGoldNotice, std::vector<int32_t>{1}) << "the count rises before the gold is taken";
  EXPECT_EQ(Mission(EventType::UseCoin), Row(0).price);
  EXPECT_EQ(Mission(EventType::BuyShopCount), 1);
  // The second row is in force, and the gold left covers it exactly.
  EXPECT_EQ(Store().priceTxt->text, std::to_string(Row(1).price));
  EXPECT_EQ(Store().amountAdsTxt->text, std::to_string(Row(1).ad));
  EXPECT_EQ(Machine(), StorePanel::kMachineIdle);
  EXPECT_TRUE(CanBuy());

  Draw();
  EXPECT_EQ(StoreItemsOwned(), owned + 2);
  EXPECT_EQ(Record().gold, 0);
  EXPECT_FALSE(CanBuy()) << "nothing left for the third row";
}

TEST_F(StoreTest, DrawsNeverGrantAnItemTwiceAndWithNoneLeftTakeNothing) {
  Record().gold = PlayerData::kMaxCount;
  OpenStore();
  const size_t items = StoreItemCount();
  // After the last grant the count equals the number of items, and that value still picks a row;
  // with more rows than items it never runs past the table.
  ASSERT_LT(items, Data().Content().StoreRows().size()) << "a row for every count a draw can reach";
  for (size_t i = 0; i < items; ++i) Draw();
  EXPECT_EQ(StoreItemsOwned(), items);
  std::vector<int32_t> ids;
  for (const SaveDataItem& s : Record().collections) ids.push_back(s.id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "one record per item";
  EXPECT_EQ(Record().buyShopCount, static_cast<int32_t>(items));

  // Baselines for one draw too many: the machine trades and plays its sound, but gold, count and
  // records stay and no popup opens.
  const int32_t gold = Record().gold;
  const size_t records = Record().collections.size();
  EXPECT_FALSE(Draw()) << "nothing to open";
  EXPECT_EQ(Plays(SoundController::UNLOCK_CASE), static_cast<int>(items) + 1) << "the machine still trades";
  EXPECT_EQ(Record().gold, gold);
  EXPECT_EQ(Record().buyShopCount, static_cast<int32_t>(items));
  EXPECT_EQ(Record().collections.size(), records);
  EXPECT_EQ(Machine(), StorePanel::kMachineIdle);
  EXPECT_FALSE(CanBuy()) << "until the store opens again";
}

TEST_F(StoreTest, NotEnoughGoldKeepsThePurchaseOff) {
  Record().gold = Row(0).price - 1;
  OpenStore();
  EXPECT_FALSE(CanBuy());
  EXPECT_FALSE(engine::UiSystem::Get().Click(kPurchasePath));
  Seconds(kTradeSeconds);
  EXPECT_EQ(Machine(), StorePanel::kMachineIdle);
  EXPECT_EQ(Record().gold, Row(0).price - 1);
  EXPECT_EQ(Record().buyShopCount, 0);
  // Gold arriving while the store is open turns it on.
  Data().SetGold(Row(0).price);
  // SetGold, unlike the direct write before the opening, reaches the open store, so button and
  // text follow without reopening it.
  EXPECT_TRUE(CanBuy());
  EXPECT_EQ(Store().goldTxt->text, std::to_string(Row(0).price));
}

TEST_F(StoreTest, ACountPastTheTableKeepsToTheLastRow) {
  const auto rows = static_cast<int32_t>(Data().Content().StoreRows().size());
  const ShopData& last = Row(static_cast<size_t>(rows - 1));
  Record().gold = last.price * 2;
  for (int32_t count : {rows, rows + 40}) {
    SCOPED_TRACE(count);
    Record().buyShopCount = count;
    OpenStore();
    EXPECT_EQ(Store().priceTxt->text, std::to_string(last.price));
    EXPECT_EQ(Store().amountAdsTxt->text, std::to_string(last.ad));
    EXPECT_TRUE(CanBuy()) << "the last row is the one to buy at";
    Store().Hide();
  }
  // And a draw there takes the last row's price, at the tap: the trade only shows it.
  Record().buyShopCount = rows + 1;
  OpenStore();
  const int32_t before = Record().gold;
  ASSERT_TRUE(engine::UiSystem::Get().Click(kPurchasePath));
  Frames(1);
  // Looked at one frame after the tap and again after the trade, so that gold is seen to go once
  // and not a second time when the animation ends.
  EXPECT_EQ(Record().gold, before - last.price);
  EXPECT_EQ(Record().buyShopCount, rows + 2);
  Seconds(kTradeSeconds);
  EXPECT_EQ(Record().gold, before - last.price);
  EXPECT_EQ(Store().priceTxt->text, std::to_string(last.price));
}

TEST_F(StoreTest, TheAdCoolDownCountsFromTheLastRewardAndTurnsBothBadgesOnAtItsEnd) {
  struct Case {
    int64_t sinceReward;
    const char* shown;  ///< nullptr: the ad is available at once
  };
  // A reward "5 days from now" is a clock set back: the cool-down shows its full length, no more.
  const Case cases[] = {{100, "03 : 20"}, {1, "04 : 59"}, {299, "00 : 01"}, {300, nullptr}, {4000, nullptr},
                        {-5 * 86'400, "05 : 00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sinceReward);
    // The cool-down lasts 300 s from the reward: 100 s ago leaves 200, shown as 03 : 20, and 300 s
    // ago leaves none. The reward five days ahead would leave far more than 300 and is cut to 05 :
    // 00.
    Record().timeCdWatchAds = now_ - c.sinceReward;
    Store().Show();
    Frames(1);
    if (c.shown) {
      EXPECT_FALSE(AdAvailable());
      EXPECT_FALSE(HomeBadge());
      EXPECT_FALSE(Store().watchAdsBtn->interactable);
      EXPECT_TRUE(Store().cdTxt->gameObject()->activeSelf());
      EXPECT_EQ(Store().cdTxt->text, c.shown);
    } else {
      EXPECT_TRUE(AdAvailable());
      EXPECT_TRUE(HomeBadge());
    }
    Store().Hide();
  }
}

TEST_F(StoreTest, TheCountdownTicksEverySecondAndTheAdButtonPulsesWhenItEnds) {
  Record().timeCdWatchAds = now_ - 297;
  Store().Show();
  Frames(1);
  EXPECT_EQ(Store().cdTxt->text, "00 : 03");
  EXPECT_EQ(engine::Tweens::PlayingCount(Store().watchAdsBtn->transform()), 0);
  // Each look falls half-way between two ticks.
  Seconds(1.5f);
  // The clock stands still here, so the text falls by frame time alone: 3 s left at the opening,
  // one tick after 1.5 s, two after 2.5 s, and the end is passed at 3.5 s.
  EXPECT_EQ(Store().cdTxt->text, "00 : 02");
  Seconds(1);
  EXPECT_EQ(Store().cdTxt->text, "00 : 01");
  EXPECT_FALSE(AdAvailable());
  EXPECT_FALSE(HomeBadge());
  Seconds(1);
  EXPECT_TRUE(AdAvailable());
  EXPECT_TRUE(HomeBadge());
  EXPECT_GT(engine::Tweens::PlayingCount(Store().watchAdsBtn->transform()), 0) << "the ready pulse";
}

TEST_F(StoreTest, ClosingTheStoreStopsTheCountdownAndOpeningItResumesFromTheClock) {
  Record().timeCdWatchAds = now_ - 100;
  Store().Show();
  Seconds(2.05f);
  // 200 s were left and two ticks have gone, which makes 198 or 03 : 18. On reopening the clock
  // says 160 s since the reward, so 300 - 160 = 140 or 02 : 20; the ticks and the 5 s spent closed
  // count for nothing.
  EXPECT_EQ(Store().cdTxt->text, "03 : 18");
  Store().Hide();
  EXPECT_FALSE(Store().IsShowing());
  now_ += 60;
  Seconds(5);
  Store().Show();
  Frames(1);
  EXPECT_EQ(Store().cdTxt->text, "02 : 20") << "the clock says 160 s since the reward, whatever counted before";
}

class StoreAdTest : public StoreTest {
 protected:
  // The cast is unchecked, so it relies on the registered ad service being the local one.
  sdk::LocalAdMediation& Network() { return *static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }
  /// Opens the store once a rewarded ad is ready and clicks the ad button.
  void WatchAd() {
    ASSERT_TRUE(FramesUntil([] { return AdsController::Instance()->IsRewardedReady(); }, 60 * 60));
    OpenStore();
    ASSERT_TRUE(AdAvailable());
    ASSERT_TRUE(engine::UiSystem::Get().Click(kWatchAdsPath));
    ASSERT_TRUE(FramesUntil([this] { return Network().showing() != nullptr; }, 60));
  }
};

// The ad's gold is paid with the ad's answer and the cool-down starts with it; the store's
// counter shows the old balance until the first coin lands, then counts up.
TEST_F(StoreAdTest, AWatchedAdPaysTheRowInForceAtOnceAndStartsTheCoolDown) {
  Record().gold = 0;
  Record().buyShopCount = 3;
  WatchAd();
  EXPECT_FALSE(Store().watchAdsBtn->interactable) << "one ad at a time";
  ASSERT_TRUE(FramesUntil([this] { return Network().CanClose(); }, 60 * 60));
  const int coinsBefore = Plays(SoundController::CLAIM_COIN);
  Network().Close();
  // The clock does not move, so a reward time equal to now_ marks that the ad's answer was
  // handled; a full 300 s then remain, shown as 05 : 00.
  ASSERT_TRUE(FramesUntil([this] { return Record().timeCdWatchAds == now_; }, 60));
  EXPECT_EQ(Plays(SoundController::CLAIM_COIN), coinsBefore + 1);
  EXPECT_EQ(Record().gold, Row(3).ad) << "paid with the answer, before the first coin";
  EXPECT_EQ(Store().goldTxt->text, "0") << "the counter waits for the first coin";
  EXPECT_EQ(Store().cdTxt->text, "05 : 00");
  EXPECT_FALSE(Store().watchAdsBtn->interactable);
  ASSERT_TRUE(FramesUntil([this] { return Store().goldTxt->text == std::to_string(Row(3).ad); }, 60 * 4))
      << "the store's counter counted up";
  EXPECT_EQ(Record().gold, Row(3).ad);
}

TEST_F(StoreAdTest, AnAdClosedBeforeItsEndPaysNothingAndLeavesTheCoolDown) {
  Record().gold = 10;
  const int64_t lastReward = Record().timeCdWatchAds;
  WatchAd();
  // One second in, the ad has not yet reached the point where it may be closed, so closing it now
  // counts as leaving early.
  Seconds(1);
  ASSERT_FALSE(Network().CanClose());
  // The player leaves the ad before its countdown ends.
  Network().Close();
  ASSERT_TRUE(FramesUntil([this] { return Network().showing() == nullptr; }, 60));
  // Time for a late payment to show up before the balance and reward time are compared.
  Seconds(3);
  EXPECT_EQ(Record().gold, 10);
  EXPECT_EQ(Record().timeCdWatchAds, lastReward);
  EXPECT_TRUE(AdAvailable());
}

}  // namespace
}  // namespace game::test
