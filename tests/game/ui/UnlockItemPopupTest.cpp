/*
 * Follows the gift popup through its timeline of opening, showing the item and closing by itself.
 * Each test opens it with a content item, steps time, and reads both the popup and the item's
 * saved status.
 */
#include "game/ui/panels/UnlockItemPopup.h"

#include <gtest/gtest.h>

#include "tests/game/ui/CollectionFixture.h"

namespace game::test {
namespace {

constexpr const char* kGiftItem = "acc_2";

using UnlockItemPopupTest = CollectionFixture;

TEST_F(UnlockItemPopupTest, TheOpeningMarksTheItemClaimedShowsItAfterThreeSecondsAndClosesAtSix) {
  const ItemData& item = Item(kGiftItem);
  // Granted as unlocked first, so the claimed status below is a change made by opening the popup.
  Data().Rules().GrantItem(item, ItemStatus::HasUnlocked);
  const int getItemSounds = Plays(SoundController::GET_ITEM);
  Unlock().Show(item);
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim);
  EXPECT_FALSE(Shown(Unlock().iconGo.Get()));
  EXPECT_TRUE(Unlock().vfxOpenGift->isPlaying());

  // The checks straddle each deadline by a tenth of a second: the item is hidden at 2.9 s and
  // shown at 3.1 s, and the popup is open at 5.9 s and closed at 6.1 s.
  Seconds(UnlockItemPopup::kOpeningSeconds - 0.1f);
  EXPECT_FALSE(Shown(Unlock().iconGo.Get()));
  Seconds(0.2f);
  EXPECT_TRUE(Shown(Unlock().iconGo.Get()));
  EXPECT_EQ(Unlock().nameItemTxt->text, item.displayname);
  EXPECT_TRUE(Unlock().itemIcon->sprite) << "the icon named after the item";

  Seconds(UnlockItemPopup::kItemSeconds - 0.2f);
  EXPECT_TRUE(Shown(Unlock()));
  Seconds(0.2f);
  EXPECT_FALSE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim) << "claimed, not worn: only a card wears";
  EXPECT_EQ(Plays(SoundController::GET_ITEM), getItemSounds) << "the content-record form plays no sound of its own";
  EXPECT_EQ(Records(item.id), 1);
}

TEST_F(UnlockItemPopupTest, ItRunsWhileTheGameIsPaused) {
  const ItemData& item = Item(kGiftItem);
  engine::Time::timeScale = 0;
  Unlock().Show(item);
  Seconds(UnlockItemPopup::kOpeningSeconds + UnlockItemPopup::kItemSeconds + 0.1f);
  engine::Time::timeScale = 1;
  EXPECT_FALSE(Shown(Unlock()));
}

TEST_F(UnlockItemPopupTest, AReloadDuringTheOpeningLeavesNoRoutineOnTheOldPopup) {
  const ItemData& item = Item(kGiftItem);
  Unlock().Show(item);
  Seconds(1);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  // Waits a full run counted from the reload, long enough for a routine left over from the old
  // popup to act.
  Seconds(UnlockItemPopup::kOpeningSeconds + UnlockItemPopup::kItemSeconds);
  EXPECT_FALSE(Shown(Unlock())) << "the new scene's popup was never opened";
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim);
}

}  // namespace
}  // namespace game::test
