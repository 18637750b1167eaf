#include "game/ui/panels/DailyReward.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Transform.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/ItemUI.h"

namespace game {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

std::string UpperCase(std::string text) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which
  // bytes above 127 can become as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

std::string DailyReward::DayText(int32_t day, int32_t count) {
  return std::to_string(day) + " / " + std::to_string(count) + " Day";
}

void DailyReward::Awake() { btn = GetComponent<engine::Button>(); }

void DailyReward::SetItem(const ItemData& item, const DataManager& data) {
  item_ = item;
  SetShown(checkedIcon, false);
  SetShown(adsIcon, false);
  if (rewardImg) {
    rewardImg->sprite = ItemUI::IconFor(services_.data, item.name);
    rewardImg->SetNativeSize();
  }
  if (itemNameTxt) itemNameTxt->text = UpperCase(item.displayname);
  Refresh(data);
}

void DailyReward::Refresh(const DataManager& data) {
  // A save from before the first counted day reads as day 0.
  const int32_t day = std::max(data.Record().dayLoginCount, 0);
  if (day < item_.count) {
    ShowProgress(day);
    return;
  }
  if (processImg) processImg->transform()->parent()->gameObject()->SetActive(false);
  const SaveDataItem* record = data.Record().FindCollectionItem(item_.id);
  if (!record) return;
  if (record->status == ItemStatus::HasUnlocked) {
    OfferClaim();
  } else if (record->status >= ItemStatus::HasClaim) {
    ShowOwned();
  }
}

void DailyReward::ShowProgress(int32_t day) {
  if (processImg) {
    processImg->transform()->parent()->gameObject()->SetActive(true);
    processImg->fillAmount = static_cast<float>(day) / static_cast<float>(item_.count);
  }
  if (dayTxt) dayTxt->text = DayText(day, item_.count);
  if (btn) btn->interactable = false;
}

void DailyReward::OfferClaim() {
  if (btn) {
    btn->interactable = true;
    // Refresh comes here on every opening while the item is unclaimed; without the removal the
    // listeners would pile up and one tap would ask for several ads.
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener([this] { Claim(); });
  }
  SetShown(adsIcon, true);
  SetShown(checkedIcon, false);
}

void DailyReward::ShowOwned() {
  if (btn) btn->interactable = false;
  SetShown(checkedIcon, true);
  SetShown(adsIcon, false);
}

void DailyReward::Claim() {
  // One answer per claim: the row waits for its ad.
  if (btn) btn->interactable = false;
  // The ad answers on a later frame; by then the scene (and this row) may be gone, while the
  // grant still belongs to the player. The data and sound controllers outlive every scene.
  DataManager& data = services_.data;
  SoundController& sound = services_.sound;
  services_.ads.ShowRewarded([row = engine::Ref<DailyReward>(this), item = item_, &data, &sound](bool watched) {
    sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    if (watched) data.Rules().ClaimDailyRow(item.id);
    if (!row) return;
    if (watched) {
      row->ShowOwned();
    } else if (row->btn) {
      row->btn->interactable = true;
    }
  });
}

}  // namespace game
