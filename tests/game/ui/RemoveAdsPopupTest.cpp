/*
 * Checks the popup that offers the ad-free pack: the row of bonus items it builds on showing, and
 * what claiming or closing does to the save, the banner and the home screen. Expected items come
 * from the loaded content table through Bonus(), so the tests follow that table instead of fixed
 * ids. Changes to the table or the save are made before the popup is shown or claimed. Records()
 * then tells a raised record from a duplicated one.
 */
#include "game/ui/panels/RemoveAdsPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using Status = SaveDataItem::ItemStatus;

class RemoveAdsPopupTest : public PopupFixture {
 protected:
  RemoveAdsPopup& Popup() { return Panel<RemoveAdsPopup>("removeAdsPopup"); }
  // Keeps the table's order, which the tests rely on: entry i is expected in cell i of the popup.
  std::vector<ItemData> Bonus() {
    std::vector<ItemData> bonus;
    for (const ItemData& item : Data().Content().Items())
      if (item.unlocktype == ItemUnlockType::RemoveAdsBonus) bonus.push_back(item);
    return bonus;
  }
  // Counts instead of looking up, because a lookup that returns one record would not reveal a
  // second one for the same id.
  int Records(int32_t id) {
    const auto& all = Data().Record().collections;
    return static_cast<int>(std::count_if(all.begin(), all.end(), [id](const SaveDataItem& s) { return s.id == id; }));
  }
};

TEST_F(RemoveAdsPopupTest, TheFirstShowingBuildsOneCellPerBonusItemWithItsPicture) {
  const std::vector<ItemData> bonus = Bonus();
  ASSERT_GE(bonus.size(), 2u) << "the shipped table has bonus items";
  engine::Transform* cells = Popup().ItemBonusTransform.Get();
  Popup().Show();
  Frames(2);
  ASSERT_EQ(Popup().itemBonus.size(), bonus.size());
  EXPECT_FALSE(Popup().ItemBonusPrefab) << "the template goes once the cells are made";
  ASSERT_EQ(cells->childCount(), static_cast<int>(bonus.size()));
  for (size_t i = 0; i < bonus.size(); ++i) {
    SCOPED_TRACE(bonus[i].name);
    EXPECT_EQ(Popup().itemBonus[i].id, bonus[i].id) << "table order";
    engine::GameObject* cell = cells->GetChild(static_cast<int>(i))->gameObject();
    EXPECT_TRUE(cell->activeSelf());
    std::vector<engine::Image*> images = cell->GetComponentsInChildren<engine::Image>(true);
    // The item's picture is the second image found in a cell, so the size is checked before index
    // 1 is read.
    ASSERT_GE(images.size(), 2u);
    ASSERT_NE(images[1]->sprite, nullptr);
    EXPECT_EQ(images[1]->sprite->name, bonus[i].name);
  }

  // A second showing that built the cells again would double the count, for example from 3 to 6.
  Popup().Hide();
  Popup().Show();
  Frames(2);
  EXPECT_EQ(cells->childCount(), static_cast<int>(bonus.size())) << "built once per scene";
}

TEST_F(RemoveAdsPopupTest, ABonusItemWithoutAPictureLeavesItsCellEmpty) {
  const std::vector<ItemData> bonus = Bonus();
  ASSERT_GE(bonus.size(), 2u);
  // This is a reference into the loaded data, so the erase takes effect there. It has to come
  // before Show(), which builds the cells.
  std::vector<SpriteAsset>& pictures = DataSetUp::ItemIcons(Data());
  pictures.erase(
      std::remove_if(pictures.begin(), pictures.end(), [&](const SpriteAsset& s) { return s.name == bonus[0].name; }),
      pictures.end());
  Popup().Show();
  Frames(2);
  engine::Transform* cells = Popup().ItemBonusTransform.Get();
  ASSERT_EQ(cells->childCount(), static_cast<int>(bonus.size())) << "the cell is still made";
  auto Picture = [&](int i) {
    return cells->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Image>(true)[1];
  };
  // Cell 0 stays blank and cell 1 still has its own picture, so a missing icon does not shift the
  // ones after it.
  EXPECT_EQ(Picture(0)->sprite, nullptr);
  ASSERT_NE(Picture(1)->sprite, nullptr);
  EXPECT_EQ(Picture(1)->sprite->name, bonus[1].name);
}

TEST_F(RemoveAdsPopupTest, ClaimingRemovesAdsAndClaimsEveryBonusItemWithoutLoweringAny) {
  // The banner has to be up first, or its absence after the claim would prove nothing.
  ASSERT_TRUE(FramesUntil([] { return AdsController::Instance()->IsBannerShown(); }, 600));
  auto* network = static_cast<sdk::LocalAdMediation*>(sdk::Services::ads());
  ASSERT_NE(network->bannerOnScreen(), nullptr);

  const std::vector<ItemData> bonus = Bonus();
  // Three items are needed for three starting states: worn, unlocked, and not recorded at all.
  ASSERT_GE(bonus.size(), 3u);
  engine::GameObject* homeRemoveAdsBtn = Panel<HomeScreenPanel>("homeScreenPanel").removeAdsBtn->gameObject();
  ASSERT_TRUE(homeRemoveAdsBtn->activeSelf());
  // One worn already, one unlocked but unclaimed, the rest never seen.
  Data().Rules().GrantItem(bonus[0], Status::HasUsed);
  Data().Rules().GrantItem(bonus[1], Status::HasUnlocked);
  Popup().Show();
  Frames(1);
  const int before = Taps();
  Click("removeAdsPopup/popup/claimBtn");

  EXPECT_TRUE(AdsController::Instance()->IsRemovedAds());
  EXPECT_TRUE(Data().Record().hasRemovedAds);
  // The controller reports the banner as gone straight after the click. The network's own view is
  // checked two frames later.
  EXPECT_FALSE(AdsController::Instance()->IsBannerShown());
  Frames(2);
  EXPECT_EQ(network->bannerOnScreen(), nullptr) << "the banner is gone from the screen";
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_FALSE(homeRemoveAdsBtn->activeSelf()) << "the home screen no longer offers the pack";
  EXPECT_EQ(Taps() - before, 1);
  for (size_t i = 0; i < bonus.size(); ++i) {
    SCOPED_TRACE(bonus[i].name);
    // Exactly one record each: items 0 and 1 already had one that must be reused, and the others
    // get their first.
    EXPECT_EQ(Records(bonus[i].id), 1);
    const SaveDataItem* saved = Data().Record().FindCollectionItem(bonus[i].id);
    ASSERT_NE(saved, nullptr);
    // Item 0 stays at HasUsed, item 1 rises from HasUnlocked to HasClaim, and the rest start at
    // HasClaim.
    EXPECT_EQ(saved->status, i == 0 ? Status::HasUsed : Status::HasClaim);
    EXPECT_EQ(saved->name, bonus[i].name);
    EXPECT_EQ(saved->displayName, bonus[i].displayname);
    EXPECT_EQ(saved->type, bonus[i].type);
    EXPECT_EQ(saved->unlockType, bonus[i].unlocktype);
  }
}

TEST_F(RemoveAdsPopupTest, CloseOnlyHides) {
  Popup().Show();
  Frames(1);
  Click("removeAdsPopup/popup/closeBtn");
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_FALSE(Data().Record().hasRemovedAds);
  // Nothing was granted beforehand, so a single record here would mean that showing or closing the
  // popup had given an item away.
  for (const ItemData& item : Bonus()) EXPECT_EQ(Records(item.id), 0) << item.name;
}

}  // namespace
}  // namespace game::test
