#pragma once
// RemoveAdsPopup: the no-ads pack. It shows the bonus items that come with the pack (the items
// of the item table unlocked by it), one cell each, and its claim grants the pack: ads removed,
// the banner gone, the home screen's no-ads button hidden and every bonus item claimed.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class HomeScreenPanel;

class RemoveAdsPopup : public BasePanel {
  ENGINE_COMPONENT(RemoveAdsPopup)

  explicit RemoveAdsPopup(const InterfaceServices& services) : services_(services) {}

  /// The home screen whose no-ads button goes once the pack is claimed.
  engine::Ref<HomeScreenPanel> homeScreenPanel;

  engine::Ref<engine::Button> closeBtn;
  /// The pack's claim button.
  engine::Ref<engine::Button> claimBtn;
  /// Template of one bonus cell: its first image is the cell's frame, its second the item.
  engine::Ref<engine::GameObject> ItemBonusPrefab;
  engine::Ref<engine::Transform> ItemBonusTransform;
  std::vector<ItemData> itemBonus;

  void Awake() override;
  /// The first showing builds the cells, in table order, and drops the template.
  void Start() override;

  /// Grants the pack, then hides.
  void OnClaimRemoveAds();

 private:
  InterfaceServices services_;
};

}  // namespace game
