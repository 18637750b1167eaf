/*
 * Builds the daily rows once and refreshes them on later openings, each row working out its own
 * state from the data. Closing also has the controller update the daily button's notification.
 */
#include "game/ui/panels/DailyRewardPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"

namespace game {

// The pointers lead into the item table and are meant for immediate use; each row keeps its own
// copy of its item. Items for days 7, 2 and 7 come out as 2, 7, 7.
std::vector<const ItemData*> DailyRewardPopup::DailyItems(const DataManager& data) {
  std::vector<const ItemData*> daily;
  for (const ItemData& item : data.Content().Items())
    if (item.unlocktype == ItemUnlockType::DailyLogin) daily.push_back(&item);
  std::stable_sort(daily.begin(), daily.end(),
                   [](const ItemData* a, const ItemData* b) { return a->count < b->count; });
  return daily;
}

void DailyRewardPopup::Awake() {
  confirmBtn->onClick.AddListener([this] { Hide(); });
}

void DailyRewardPopup::Show() {
  BasePanel::Show();
  const DataManager& data = services_.data;
  if (isFirstTimeInit) {
    MakeRows(data);
    // SetItem() has already refreshed each new row.
    return;
  }
  for (const engine::Ref<DailyReward>& row : dailyRewards) row->Refresh(data);
}

void DailyRewardPopup::MakeRows(const DataManager& data) {
  engine::GameObject* prefab = rewardPrefab->gameObject();
  prefab->SetActive(true);
  for (const ItemData* item : DailyItems(data)) {
    DailyReward* row = engine::Instantiate(rewardPrefab.Get(), rewardParent.Get());
    // Named after its item, so a script can reach a row: dailyRewardPopup/.../cat_7.
    row->gameObject()->name = item->name;
    dailyRewards.emplace_back(row);
    row->SetItem(*item, data);
  }
  // The template is on only while it is copied, so it does not stand among the rows itself.
  prefab->SetActive(false);
  isFirstTimeInit = false;
}

void DailyRewardPopup::Hide() {
  BasePanel::Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  services_.ui.SetNotifiDailyBtn();
}

}  // namespace game
