#include "game/ui/panels/StartUnlockDailyPopup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/ItemUI.h"
#include "game/ui/panels/DailyRewardPopup.h"
#include "game/ui/panels/RewardPanel.h"

namespace game {

float StartUnlockDailyPopup::FillStart(int32_t count) {
  // An item of day 0 or less has no day before it: its bar starts empty.
  if (count <= 0) return 0;
  // Day 4 starts at 3/4 = 0.75 and day 1 at 0.
  return static_cast<float>(count - 1) / static_cast<float>(count);
}

void StartUnlockDailyPopup::Show(const ItemData& itemData) {
  BasePanel::Show();
  if (process) process->SetActive(true);
  if (info) info->SetActive(false);
  if (nameTxt) nameTxt->text = itemData.displayname;
  if (icon) {
    icon->sprite = ItemUI::IconFor(services_.data, itemData.name);
    icon->SetNativeSize();
  }
  if (progessTxt) progessTxt->text = DailyReward::DayText(services_.data.Record().dayLoginCount, itemData.count);
  // A second unlock while the first still plays starts the sequence over for the new item.
  StopCoroutine(unlocking_);
  unlocking_ = StartCoroutine(Unlock(itemData));
}

void StartUnlockDailyPopup::ShowPreview() {
  const std::vector<const ItemData*> daily = DailyRewardPopup::DailyItems(services_.data);
  if (daily.empty()) return BasePanel::ShowPreview();
  Show(*daily.front());
  transform()->SetAsLastSibling();
}

engine::Routine StartUnlockDailyPopup::Unlock(ItemData item) {
  services_.sound.PlayOneShotClipByName(SoundController::FILL_BAR);
  const float from = FillStart(item.count);
  const double start = engine::Time::time;
  float progress = 0;
  while (progress < 1) {
    progress = std::min(static_cast<float>((engine::Time::time - start) / kFillSeconds), 1.0f);
    if (processBar) processBar->fillAmount = from + (1 - from) * progress;
    co_await engine::Wait::EndOfFrame();
  }
  if (progessTxt) progessTxt->text = DailyReward::DayText(item.count, item.count);
  co_await engine::Wait::Seconds(kFullBarSeconds);
  if (process) process->SetActive(false);
  if (info) info->SetActive(true);
  co_await engine::Wait::Seconds(kItemSeconds);
  // Hiding ends this routine at its next wait; there is none after the hand-over.
  Hide();
  HandOver(item);
}

void StartUnlockDailyPopup::HandOver(const ItemData& item) {
  rewardPanel->Show(item);
}

}  // namespace game
