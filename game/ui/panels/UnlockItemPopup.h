#pragma once
// UnlockItemPopup: the opening of an item the player has been given. The gift bursts open, then
// the item's picture and name show, then the popup closes. Showing it marks the item claimed;
// given a collection card, it also wears the item at the end, as a touch of the card would.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class ItemUI;

class UnlockItemPopup : public BasePanel {
  ENGINE_COMPONENT(UnlockItemPopup)

  explicit UnlockItemPopup(const InterfaceServices& services) : services_(services) {}

  /// The gift effect plays this long before the item shows (unscaled seconds).
  static constexpr float kOpeningSeconds = 3;
  /// The item shows this long before the popup closes (unscaled seconds).
  static constexpr float kItemSeconds = 3;

  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> nameItemTxt;
  /// The gift opening.
  engine::Ref<engine::ParticleSystem> vfxOpenGift;
  /// Holds the icon and the name.
  engine::Ref<engine::GameObject> iconGo;
  /// The closed gift, shown while it opens and gone when the item shows.
  engine::Ref<engine::GameObject> giftGo;

  using BasePanel::Show;
  void Show(const ItemData& data);
  /// The opening of a collection card's item; the card is touched at the end, wearing it.
  void Show(ItemUI& itemUI);
  /// The first item of the item table.
  void ShowPreview() override;

 private:
  void Open(const ItemData& item, engine::Ref<ItemUI> tile);
  engine::Routine Opening(ItemData item, engine::Ref<ItemUI> tile, bool tileForm);
  InterfaceServices services_;
};

}  // namespace game
