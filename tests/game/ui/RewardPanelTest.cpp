/*
 * Follows a gifted item from the reward panel to the unlock panel. Showing the gift records it as
 * unlocked, and claiming it raises the record and, after a short delay, hands over to the other
 * panel. The saved isFirstTimeOpenGift flag picks the route: a free claim that cannot be declined,
 * or a claim paid with a rewarded ad, with a decline button that appears late. The tests move time
 * forward in steps and check panels, sounds and the saved record between them.
 */
#include "game/ui/panels/RewardPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/CollectionFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

constexpr const char* kRewardItem = "cat_2";

class RewardPanelTest : public CollectionFixture {
 protected:
  // A fresh save starts with the flag true; clearing it puts the panel on the ad route. It has to
  // be called before Show().
  void SecondGift() { DataSetUp::Record(Data()).isFirstTimeOpenGift = false; }
  bool AdMarkShown() { return Shown(Reward().AdMark()); }
  bool NoThanksShown() { return Shown(*Reward().noThanksBtn); }
  bool ClaimUsable() { return Reward().claimBtn->IsInteractable(); }
};

TEST_F(RewardPanelTest, TheFirstGiftIsFreeAndCannotBeDeclined) {
  const ItemData& item = Item(kRewardItem);
  ASSERT_TRUE(Data().Record().isFirstTimeOpenGift) << "a fresh save";
  Reward().Show(item);
  EXPECT_EQ(Status(item.id), ItemStatus::HasUnlocked);
  EXPECT_EQ(Reward().nameTxt->text, item.displayname);
  EXPECT_TRUE(Reward().rewardIcon->sprite);
  EXPECT_FALSE(AdMarkShown());
  EXPECT_FALSE(Shown(Reward().title.Get()));
  // Waits past the two seconds after which a later gift can be declined, so the button is not just
  // late.
  Seconds(3);
  EXPECT_FALSE(NoThanksShown()) << "the first gift is never declined";

  // Both counts are taken before the click, so the single tap sound found later covers the click
  // and the hide together.
  const int unlockSounds = Plays(SoundController::UNLOCK_CASE), taps = Plays(SoundController::BTN_TAP);
  Click("rewardPanel/claimBtn");
  EXPECT_FALSE(Data().Record().isFirstTimeOpenGift);
  // The button locks at the tap, while the unlock panel is still closed, so a second claim cannot
  // start during the delay.
  EXPECT_FALSE(ClaimUsable());
  EXPECT_EQ(Network().showing(), nullptr) << "no ad for the first gift";
  EXPECT_FALSE(Shown(Unlock()));
  Seconds(RewardPanel::kHandOverDelay + 0.05f);
  EXPECT_EQ(Plays(SoundController::UNLOCK_CASE), unlockSounds + 1);
  EXPECT_EQ(Plays(SoundController::BTN_TAP), taps + 1) << "the panel's hide taps once";
  EXPECT_FALSE(Shown(Reward()));
  EXPECT_TRUE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim);
}

TEST_F(RewardPanelTest, ALaterGiftShowsTheAdMarkAndCanBeDeclinedAfterTwoSeconds) {
  SecondGift();
  const ItemData& item = Item(kRewardItem);
  Reward().Show(item);
  EXPECT_TRUE(AdMarkShown());
  EXPECT_TRUE(Shown(Reward().title.Get()));
  // The two checks sit on either side of the delay: 0.1 seconds before it, then 0.2 later and so
  // 0.1 after it.
  Seconds(RewardPanel::kNoThanksDelay - 0.1f);
  EXPECT_FALSE(NoThanksShown());
  Seconds(0.2f);
  EXPECT_TRUE(NoThanksShown());
  Seconds(0.5f);  // the pop-in settles

  const int taps = Plays(SoundController::BTN_TAP);
  Click("rewardPanel/noThanksBtn");
  EXPECT_FALSE(Shown(Reward()));
  EXPECT_EQ(Plays(SoundController::BTN_TAP), taps + 1);
  // Leaves time for a hand-over, which must not follow a declined gift.
  Seconds(1);
  EXPECT_FALSE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasUnlocked) << "declined: unlocked, waiting to be claimed";
  EXPECT_EQ(Records(item.id), 1);
}

TEST_F(RewardPanelTest, AClaimAdThatFailsPaysNothingAndTheClaimStaysUsable) {
  SecondGift();
  const ItemData& item = Item(kRewardItem);
  struct Case {
    const char* name;
    bool waitForAd;    ///< false: the claim comes before the network has an ad
    float closeAfter;  ///< the player closes the ad this many seconds after it shows
  };
  // In the first case no ad comes up, so the closing branch below is skipped. In the second the ad
  // is closed after three seconds, too early to pay.
  const Case cases[] = {{"no ad ready yet", false, 0}, {"closed before its end", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Showing the same item again is harmless: its record is already at HasUnlocked and stays
    // there.
    Reward().Show(item);
    if (c.waitForAd) WaitForRewarded();
    Click("rewardPanel/claimBtn");
    if (Network().showing()) {
      Seconds(c.closeAfter);
      Network().Close();
    }
    Seconds(1);
    EXPECT_TRUE(Shown(Reward()));
    EXPECT_TRUE(ClaimUsable());
    EXPECT_FALSE(Shown(Unlock()));
    EXPECT_EQ(Status(item.id), ItemStatus::HasUnlocked);
  }

  // A watched ad then hands the item over.
  WaitForRewarded();
  Click("rewardPanel/claimBtn");
  ASSERT_NE(Network().showing(), nullptr);
  // CanClose() turning true marks the ad as watched far enough to pay. The 1800 frames are an
  // upper limit, and the wait ends as soon as the condition holds.
  ASSERT_TRUE(FramesUntil([this] { return Network().CanClose(); }, 60 * 30));
  Network().Close();
  Seconds(0.5f);
  EXPECT_FALSE(Shown(Reward()));
  EXPECT_TRUE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim);
}

TEST_F(RewardPanelTest, ARewardForARecordedItemKeepsItsOneRecordAndNeverLowersIt) {
  struct Case {
    const char* item;
    ItemStatus before, after;
  };
  // Show() grants HasUnlocked, which raises a Locked record but must leave HasClaim and HasUsed
  // alone. Each case has its own item, so no record carries over.
  const Case cases[] = {{"cat_3", ItemStatus::Locked, ItemStatus::HasUnlocked},
                        {"cat_4", ItemStatus::HasUnlocked, ItemStatus::HasUnlocked},
                        {"cat_5", ItemStatus::HasClaim, ItemStatus::HasClaim},
                        {"cat_6", ItemStatus::HasUsed, ItemStatus::HasUsed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const ItemData& item = Item(c.item);
    ASSERT_EQ(Records(item.id), 0);
    Data().Rules().GrantItem(item, c.before);
    Reward().Show(item);
    EXPECT_EQ(Records(item.id), 1);
    EXPECT_EQ(Status(item.id), c.after);
    Reward().Hide();
  }
}

TEST_F(RewardPanelTest, AReloadBeforeTheHandOverLeavesNothingRunningOnTheOldPanel) {
  const ItemData& item = Item(kRewardItem);
  Reward().Show(item);
  Click("rewardPanel/claimBtn");
  // Read after the click, because the sound belongs to the delayed hand-over and has not played
  // yet.
  const int unlockSounds = Plays(SoundController::UNLOCK_CASE);
  // The reload falls inside the hand-over delay. A timer that outlived its panel would play the
  // sound or open the unlock panel in the new scene.
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  Seconds(1);
  EXPECT_EQ(Plays(SoundController::UNLOCK_CASE), unlockSounds) << "the old panel's hand-over went with it";
  EXPECT_FALSE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim) << "the claim is the player's from the tap";
}

}  // namespace
}  // namespace game::test
