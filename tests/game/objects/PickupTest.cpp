// Coins and gift boxes: what running into them pays, shows and leaves behind.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/GameEnums.h"
#include "game/data/RoadObjectIds.h"
#include "game/objects/CoinObject.h"
#include "game/objects/Enermy.h"
#include "game/objects/GiftObject.h"
#include "game/platform/SoundController.h"
#include "tests/game/objects/RoadObjectFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

/// Sampling once per frame puts each step of a show at most a frame late.
constexpr double kShowTolerance = 1.5 * (1.0 / 60.0);

// Runs the cat into coins and gift boxes and follows the payment or the show that comes after.
// Gift tests first use OwnEveryShopItemBut to cut the possible gifts to one or none, which makes
// the outcome certain. OpenGiftBox then notes how often the running loop has started, and
// ExpectRunLoopBack compares against that, so it must come after.
class PickupTest : public RoadObjectFixture {
 protected:
  /// The collect-coins mission counter, added when the record has none.
  PlayerEventData& CoinCounter() {
    // The result refers into the live record, so a caller sees later payments through it without
    // asking again.
    auto& counters = DataSetUp::Record(Data()).playerEventDatas;
    auto it = std::find_if(counters.begin(), counters.end(),
                           [](const PlayerEventData& c) { return c.type == EventType::CollectionCoin; });
    if (it != counters.end()) return *it;
    // Adding can move the vector's storage, which would leave references to other counters
    // dangling.
    counters.push_back({EventType::CollectionCoin, 0});
    return counters.back();
  }

  /// Records every shop item but `keep` in the collection; returns `keep`.
  const ItemData* OwnEveryShopItemBut(const ItemData* keep) {
    // The kept item is recognised by its address, so it must point into this same list; null keeps
    // nothing back. An item already owned is skipped and stays owned, even when it is the one to
    // keep.
    for (const ItemData& item : Data().Content().Items())
      if (item.unlocktype == ItemUnlockType::Shop && &item != keep && !Data().Record().FindCollectionItem(item.id))
        Data().Rules().GrantItem(item, SaveDataItem::ItemStatus::HasUnlocked);
    return keep;
  }

  // Takes the first match in content order, or null. Passed on to OwnEveryShopItemBut, a null
  // would grant everything, so callers check the result.
  const ItemData* FirstShopItemOf(ItemType type) {
    for (const ItemData& item : Data().Content().Items())
      if (item.unlocktype == ItemUnlockType::Shop && item.type == type) return &item;
    return nullptr;
  }

  /// Runs the cat, its running loop playing, into a gift box and steps until the box has opened.
  void OpenGiftBox() {
    // The loop is started by hand so that the show has something to silence and bring back. The
    // count is taken afterwards, so this start is not mistaken for the return.
    SoundController::Instance()->PlayObjectSound(Player().audioSource.Get(), SoundController::PLAYER_RUN, true);
    runLoopsBefore_ = Played(SoundController::PLAYER_RUN, Player().gameObject()->name);
    GiftObject* box = SpawnAhead<GiftObject>(RoadObjectId::kGiftBox, 1.0f);
    ASSERT_NE(box, nullptr);
    engine::GameObject* go = box->gameObject();
    ASSERT_TRUE(StepsUntil([&] { return !go->activeSelf(); }, 100)) << "the cat never reached the box";
    // The box is already pooled when the show has barely begun, so callers follow the controller,
    // the cat and the watcher from here.
    EXPECT_EQ(go->transform()->parent(), SmartPool::Instance()->Container()) << "the box goes back at once";
    EXPECT_EQ(Played(SoundController::CLAIM_CASE), 1);
  }

  // Dereferenced without a check, so a scene with a watcher has to be running.
  Enermy& Watcher() { return *Controller().Watcher(); }
  /// The running loop came back once after the show.
  void ExpectRunLoopBack() {
    EXPECT_EQ(Played(SoundController::PLAYER_RUN, Player().gameObject()->name), runLoopsBefore_ + 1);
    EXPECT_TRUE(Player().audioSource->isPlaying());
    EXPECT_TRUE(Player().audioSource->loop);
  }

  // Starts of the running loop on the cat's source up to the opening of the box.
  int runLoopsBefore_ = 0;
};

TEST_F(PickupTest, ACoinPaysGoldAndTheCollectCoinsCounterInOneStepAndShowsIdleOnReuse) {
  StartRoad();
  PlayerEventData& counter = CoinCounter();
  const int goldBefore = Data().Gold();
  const int countedBefore = counter.value;
  CoinObject* coin = SpawnAhead<CoinObject>(RoadObjectId::kCoin, 1.0f);
  ASSERT_NE(coin, nullptr);
  // An amount other than one shows that the counter grows by the gold paid, not by one for each
  // coin.
  coin->amountCoin = 5;

  // The condition is tested before each step, so gold paid a step earlier or later than the
  // counter would fail here.
  ASSERT_TRUE(StepsUntil(
      [&] {
        EXPECT_EQ(Data().Gold() - goldBefore, counter.value - countedBefore) << "gold and the counter move together";
        return Data().Gold() != goldBefore;
      },
      100));
  EXPECT_EQ(Data().Gold(), goldBefore + 5);
  EXPECT_EQ(counter.value, countedBefore + 5);
  EXPECT_EQ(Data().GoldBefore(), goldBefore);
  EXPECT_EQ(Current(coin->anim.Get()), "take");
  EXPECT_EQ(Played(SoundController::GET_GOLD), 1);

  engine::GameObject* go = coin->gameObject();
  ASSERT_TRUE(StepsUntil([&] { return !go->activeSelf(); }, 60)) << "the coin goes when \"take\" ends";
  EXPECT_EQ(go->transform()->parent(), SmartPool::Instance()->Container());
  EXPECT_EQ(Data().Gold(), goldBefore + 5) << "one touch pays once";

  // Five units ahead, the reused coin is out of the cat's reach and still shows its resting state.
  CoinObject* reused = SpawnAhead<CoinObject>(RoadObjectId::kCoin, 5.0f);
  ASSERT_EQ(reused, coin);
  const engine::TrackEntry* entry = reused->anim->AnimationState().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Name(), "idle");
  EXPECT_TRUE(entry->loop);
  EXPECT_EQ(entry->trackTime, 0) << "the spin starts over, not where \"take\" ended";
}

TEST_F(PickupTest, AGiftWithOneUnownedWatcherItemShowsTurnPreviewAndHideASecondApartWhileTheWorldIsFrozen) {
  StartRoad();
  const ItemData* item = OwnEveryShopItemBut(FirstShopItemOf(ItemType::EnermyAcc));
  ASSERT_NE(item, nullptr);
  // With a single candidate the choice of gift cannot vary from run to run.
  ASSERT_EQ(GiftObject::Candidates().size(), 1u);
  const std::string savedAcc = Data().Record().ENERMY_ACC;
  // The sparkle switching on marks the moment the watcher tries the item on.
  engine::GameObject* sparkle = Watcher().unlockSkinVfx->gameObject();

  OpenGiftBox();
  GameplayController& gc = Controller();
  EXPECT_EQ(gc.HaveGiftItem(), item);
  EXPECT_FALSE(gc.IsPlaying());
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_EQ(Player().anim->timeScale, 0) << "the cat is frozen during a watcher show";
  EXPECT_FALSE(Player().audioSource->isPlaying());
  EXPECT_EQ(Current(Watcher().anim.Get()), "start_3");
  // Scaled time stands still at a time scale of 0, so the show can only be measured in unscaled
  // time.
  const double turnAt = engine::Time::unscaledTime;
  const float frozenAt = Distance();

  // -1 means not seen yet, and the checks after the loop rely on it. The loop gives up after four
  // seconds of frames.
  double previewAt = -1, hideAt = -1;
  for (int i = 0; i < 4 * 60 && hideAt < 0; ++i) {
    Frames(1);
    if (previewAt < 0 && sparkle->activeSelf()) {
      previewAt = engine::Time::unscaledTime;
      EXPECT_EQ(Played(SoundController::CHANGE_SKIN), 1);
    }
    if (Current(Watcher().anim.Get()) == "hide") hideAt = engine::Time::unscaledTime;
    // The frame that starts "hide" also sets time going again, so the frozen checks stop just
    // before it.
    if (hideAt < 0) {
      EXPECT_EQ(engine::Time::timeScale, 0);
      EXPECT_EQ(Distance(), frozenAt) << "the road stands still during the show";
    }
  }
  ASSERT_GT(previewAt, 0) << "the watcher never tried the item on";
  ASSERT_GT(hideAt, 0) << "the watcher never hid again";
  // The tolerance is one and a half frames, or 0.025 s, on each side.
  EXPECT_NEAR(previewAt - turnAt, GiftObject::kShowStepSeconds, kShowTolerance);
  EXPECT_NEAR(hideAt - previewAt, GiftObject::kShowStepSeconds, kShowTolerance);

  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(gc.IsPlaying());
  EXPECT_EQ(Player().anim->timeScale, 1);
  ExpectRunLoopBack();
  EXPECT_EQ(Data().Record().ENERMY_ACC, savedAcc) << "a preview is not worn for good";
}

TEST_F(PickupTest, AGiftWithOneUnownedSkinTriesItOnTheCatForASecond) {
  StartRoad();
  const ItemData* item = OwnEveryShopItemBut(FirstShopItemOf(ItemType::PlayerSkin));
  ASSERT_NE(item, nullptr);
  const std::string savedSkin = Data().Record().PLAYER_SKIN;

  OpenGiftBox();
  GameplayController& gc = Controller();
  EXPECT_EQ(gc.HaveGiftItem(), item);
  EXPECT_EQ(engine::Time::timeScale, 0);
  // The roles swap with the kind of gift: here the watcher freezes, while in a watcher show the
  // cat does.
  EXPECT_EQ(Watcher().anim->timeScale, 0) << "the watcher is frozen during a skin show";
  ASSERT_NE(Player().anim->Skeleton().CurrentSkin(), nullptr);
  // The skin is already on in the step that opens the box. There is no turn beforehand, so this
  // show lasts one step of kShowStepSeconds instead of two.
  EXPECT_EQ(Player().anim->Skeleton().CurrentSkin()->Name(), item->name);
  EXPECT_EQ(Played(SoundController::CHANGE_SKIN), 1);
  const double shownAt = engine::Time::unscaledTime;

  ASSERT_TRUE(FramesUntil([&] { return engine::Time::timeScale == 1; }, 3 * 60));
  EXPECT_NEAR(engine::Time::unscaledTime - shownAt, GiftObject::kShowStepSeconds, kShowTolerance);
  EXPECT_TRUE(gc.IsPlaying());
  EXPECT_EQ(Watcher().anim->timeScale, 1);
  ExpectRunLoopBack();
  EXPECT_EQ(Data().Record().PLAYER_SKIN, savedSkin) << "a try-on is not saved";
}

TEST_F(PickupTest, AGiftWithNothingLeftLogsAndKeepsThePreviousGift) {
  StartRoad();
  OwnEveryShopItemBut(nullptr);
  // A known earlier gift is stored so that keeping it can be told apart from clearing it to null.
  const ItemData* previous = &Data().Content().Items().front();
  Controller().KeepGiftItem(previous);
  // The capture has to exist before the box opens, or the message would be missed.
  engine::LogCapture log;

  OpenGiftBox();
  EXPECT_TRUE(log.Contains("het skin roi`"));
  EXPECT_EQ(Controller().HaveGiftItem(), previous);
  // No show starts, so play was not held and time runs on in the very step the box opened.
  EXPECT_TRUE(Controller().IsPlaying());
  EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
}  // namespace game::test
