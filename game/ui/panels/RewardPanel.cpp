/*
 * Presents one earned item and carries its claim through to the unlock popup. Both Show overloads
 * meet in Present, which resets the buttons, offers the item to the rules and binds the claim
 * button to this item. A tap runs Claim, which pays at once for the free first gift or waits for
 * the ad's answer; Claimed then delays HandOver, which opens the unlock popup and hides this
 * panel. The delayed calls are targeted at the panel, so a new showing cancels those of the last.
 */
#include "game/ui/panels/RewardPanel.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/ItemUI.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/UnlockItemPopup.h"

namespace game {
void RewardPanel::Awake() {
  noThanksBtn->onClick.AddListener([this] { Hide(); });
}

engine::GameObject* RewardPanel::AdMark() const {
  if (!claimBtn) return nullptr;
  engine::Transform* btn = claimBtn->transform();
  return btn->childCount() > 0 ? btn->GetChild(btn->childCount() - 1)->gameObject() : nullptr;
}

// No card is involved here, so the tile stays empty and HandOver later passes the item itself to
// the unlock popup.
void RewardPanel::Show(const ItemData& item) { Present(item, ItemUI::IconFor(services_.data, item.name), {}); }

void RewardPanel::Show(ItemUI& itemUI) {
  engine::SpritePtr picture = itemUI.icon ? itemUI.icon->sprite : nullptr;
  Present(itemUI.AsItemData(), std::move(picture), engine::Ref<ItemUI>(&itemUI));
}

void RewardPanel::Present(const ItemData& item, engine::SpritePtr picture, engine::Ref<ItemUI> tile) {
  BasePanel::Show();
  // A decline still waiting from an earlier showing belongs to that showing.
  engine::Tweens::Kill(this);
  const bool firstGift = services_.data.Rules().FirstGiftIsFree();
  if (noThanksBtn) noThanksBtn->gameObject()->SetActive(false);
  if (claimBtn) claimBtn->interactable = true;
  if (engine::GameObject* mark = AdMark()) mark->SetActive(!firstGift);

  if (rewardIcon) {
    rewardIcon->sprite = std::move(picture);
    rewardIcon->SetNativeSize();
  }
  if (nameTxt) nameTxt->text = item.displayname;

  // The very first gift cannot be declined.
  if (title) title->SetActive(!firstGift);
  if (!firstGift && noThanksBtn) {
    engine::Ref<engine::Button> decline = noThanksBtn;
    engine::Tweens::DelayedCall(kNoThanksDelay, [decline] {
      if (decline) Ultils::ShowBtn(decline->transform());
    }).SetTarget(this);
  }

  // Offered before the claim button is looked at, so the item is recorded even on a panel that has
  // none.
  services_.data.Rules().OfferGift(item);

  if (!claimBtn) return;
  // Each showing binds its own item; without the removal one tap would also claim the items of
  // earlier showings.
  claimBtn->onClick.RemoveAllListeners();
  claimBtn->onClick.AddListener([this, item, tile] { Claim(item, tile); });
}

void RewardPanel::Claim(const ItemData& item, engine::Ref<ItemUI> tile) {
  DataManager& data = services_.data;
  // Asked again at the tap, not carried over from Present, so the rules' current answer decides
  // whether an ad is needed.
  if (data.Rules().FirstGiftIsFree()) {
    data.Rules().ClaimGift(item);
    Claimed(item, std::move(tile));
    return;
  }
  // One answer per claim: the button waits for the ad.
  if (claimBtn) claimBtn->interactable = false;
  // The answer may come after a reload has taken this panel away; the gift is the player's then
  // (the data manager outlives every scene).
  engine::Ref<RewardPanel> self(this);
  services_.ads.ShowRewarded([self, item, tile, &data](bool rewarded) {
    if (rewarded) data.Rules().ClaimGift(item);
    if (!self) return;
    if (rewarded) {
      self->Claimed(item, tile);
    } else if (self->claimBtn) {
      // No reward was earned, so the button answers again and the player can retry the ad.
      self->claimBtn->interactable = true;
    }
  });
}

void RewardPanel::Claimed(const ItemData& item, engine::Ref<ItemUI> tile) {
  if (claimBtn) claimBtn->interactable = false;
  // A new Present within these 0.2 seconds cancels the hand-over; the claim itself is already
  // recorded by then.
  engine::Tweens::DelayedCall(kHandOverDelay, [this, item, tile] { HandOver(item, tile); }).SetTarget(this);
}

void RewardPanel::HandOver(const ItemData& item, const engine::Ref<ItemUI>& tile) {
  services_.sound.PlayOneShotClipByName(SoundController::UNLOCK_CASE);
  if (tile) {
    unlockItemPopup->Show(*tile.Get());
  } else {
    unlockItemPopup->Show(item);
  }
  Hide();
}

void RewardPanel::Hide() {
  BasePanel::Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
}

void RewardPanel::ShowPreview() {
  const std::vector<ItemData>& items = services_.data.Content().Items();
  if (items.empty()) return BasePanel::ShowPreview();
  Show(items.front());
  transform()->SetAsLastSibling();
}

}  // namespace game
