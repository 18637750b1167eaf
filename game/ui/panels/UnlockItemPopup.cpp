/*
 * Both forms of Show go through Open, which runs one coroutine: it claims the item, plays the
 * gift, swaps it for the icon and name, then hides the popup. Whether a card was given decides the
 * sound and the final touch.
 */
#include "game/ui/panels/UnlockItemPopup.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/ItemUI.h"

namespace game {

void UnlockItemPopup::Show(const ItemData& data) { Open(data, {}); }

void UnlockItemPopup::Show(ItemUI& itemUI) { Open(itemUI.AsItemData(), engine::Ref<ItemUI>(&itemUI)); }

void UnlockItemPopup::Open(const ItemData& item, engine::Ref<ItemUI> tile) {
  BasePanel::Show();
  // A newer item cuts the opening of the one before short; that one is already claimed.
  StopAllCoroutines();
  // Read before the move below empties the handle; it still tells the form if the card has gone
  // when the item shows.
  const bool tileForm = static_cast<bool>(tile);
  StartCoroutine(Opening(item, std::move(tile), tileForm));
}

// The item is taken by value because it is read after a wait, when the caller's object, such as a
// card's temporary, no longer exists.
engine::Routine UnlockItemPopup::Opening(ItemData item, engine::Ref<ItemUI> tile, bool tileForm) {
  services_.data.Rules().GrantItem(item, SaveDataItem::ItemStatus::HasClaim);
  if (iconGo) iconGo->SetActive(false);
  if (giftGo) giftGo->SetActive(true);
  if (vfxOpenGift) vfxOpenGift->Play();
  // Unscaled: the popup opens over panels that may have stopped the game's time.
  co_await engine::Wait::Realtime(kOpeningSeconds);

  if (tileForm) services_.sound.PlayOneShotClipByName(SoundController::GET_ITEM);
  if (giftGo) giftGo->SetActive(false);
  if (iconGo) iconGo->SetActive(true);
  if (itemIcon) {
    itemIcon->sprite = ItemUI::IconFor(services_.data, item.name);
    itemIcon->SetNativeSize();
  }
  if (nameItemTxt) nameItemTxt->text = item.displayname;
  co_await engine::Wait::Realtime(kItemSeconds);

  if (tile) tile->OnBtnItemClicked();
  Hide();
}

void UnlockItemPopup::ShowPreview() {
  const std::vector<ItemData>& items = services_.data.Content().Items();
  if (items.empty()) return BasePanel::ShowPreview();
  Show(items.front());
  transform()->SetAsLastSibling();
}

}  // namespace game
