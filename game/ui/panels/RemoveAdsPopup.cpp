/*
 * Builds one cell per bonus item when the popup starts, and turns a claim into the grant of the
 * whole pack. The list of items comes from the rules; each cell is a copy of the template, placed
 * under the bonus container and given the picture whose name equals the item's. A claim passes
 * through the rules, then the ads controller, then the home screen, and closes the popup last.
 */
#include "game/ui/panels/RemoveAdsPopup.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/panels/HomeScreenPanel.h"

namespace game {
namespace {

/// The cell's images: its own frame first, then the item.
constexpr size_t kItemImageIndex = 1;

/// The picture of the item images (DataManager::itemsImg) named after the item, or null.
engine::SpritePtr ItemSprite(const DataManager& dm, const std::string& name) {
  auto it = std::find_if(dm.Content().ItemIcons().begin(), dm.Content().ItemIcons().end(),
                         [&](const SpriteAsset& sprite) { return sprite.name == name; });
  return it == dm.Content().ItemIcons().end() ? nullptr : engine::SpriteRegistry::Load(it->path);
}

}  // namespace

void RemoveAdsPopup::Awake() {
  closeBtn->onClick.AddListener([this] { Hide(); });
  claimBtn->onClick.AddListener([this] { OnClaimRemoveAds(); });
}

void RemoveAdsPopup::Start() {
  itemBonus = services_.data.Rules().NoAdsBonusItems();
  const DataManager& dm = services_.data;
  for (const ItemData& item : itemBonus) {
    engine::GameObject* cell = engine::Instantiate(ItemBonusPrefab.Get(), ItemBonusTransform.Get());
    cell->name = item.name;
    cell->SetActive(true);
    std::vector<engine::Image*> images = cell->GetComponentsInChildren<engine::Image>(true);
    // A cell with fewer than two images has nothing at index 1; it stays in the row under its
    // item's name, without a picture.
    if (images.size() <= kItemImageIndex) continue;
    // An item without a sprite leaves its cell's image empty.
    engine::Image* picture = images[kItemImageIndex];
    picture->sprite = ItemSprite(dm, item.name);
    if (picture->sprite) picture->SetNativeSize();
  }
  // Every cell is a copy of the template, so it can go only once the loop is through.
  engine::Destroy(ItemBonusPrefab.Get());
}

void RemoveAdsPopup::OnClaimRemoveAds() {
  itemBonus = services_.data.Rules().NoAdsBonusItems();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  services_.data.Rules().ClaimNoAdsPack();
  services_.ads.SetIsRemovedAds(true);
  homeScreenPanel->HiddenRemoveAdsBtn();
  Hide();
}

}  // namespace game
