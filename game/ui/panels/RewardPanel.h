#pragma once
// RewardPanel: announces an item the player has earned. Showing it records the item in the
// collection as unlocked; its claim button (for a rewarded ad, except for the very first gift,
// which is free) hands the item over to the unlock popup. The player may decline instead, which
// leaves the item unlocked but unclaimed: its collection card opens this panel again.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class UnlockItemPopup;

class ItemUI;

class RewardPanel : public BasePanel {
  ENGINE_COMPONENT(RewardPanel)

  explicit RewardPanel(const InterfaceServices& services) : services_(services) {}

  /// The popup that reveals a claimed item.
  engine::Ref<UnlockItemPopup> unlockItemPopup;

  /// The decline button pops in this long after the panel opens (unscaled seconds).
  static constexpr float kNoThanksDelay = 2;
  /// A granted claim hands the item over this long after (unscaled seconds).
  static constexpr float kHandOverDelay = 0.2f;

  /// Its last child is the rewarded-ad mark.
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> noThanksBtn;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::GameObject> title;

  void Awake() override;

  using BasePanel::Show;
  /// Announces a content item; its picture is the icon of the same name.
  void Show(const ItemData& item);
  /// Announces the item of a collection card, with the card's own picture; the claim hands the
  /// card over to the unlock popup, which then wears the item.
  void Show(ItemUI& itemUI);
  /// The base hide, then the tap sound.
  void Hide() override;
  /// The first item of the item table.
  void ShowPreview() override;

  /// The claim button's ad mark; null when the button has no child.
  engine::GameObject* AdMark() const;

 private:
  void Present(const ItemData& item, engine::SpritePtr picture, engine::Ref<ItemUI> tile);
  void Claim(const ItemData& item, engine::Ref<ItemUI> tile);
  /// A claim that went through: the button stops answering and the item goes to the unlock
  /// popup a moment later.
  void Claimed(const ItemData& item, engine::Ref<ItemUI> tile);
  void HandOver(const ItemData& item, const engine::Ref<ItemUI>& tile);
  InterfaceServices services_;
};

}  // namespace game
