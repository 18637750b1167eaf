/*
 * Runs the win sequence and pays out its gold. Show starts Celebrate, which keeps both claim
 * buttons hidden until the badge, progress bar and rewards have had their turn, and meanwhile
 * fixes goldAmount for the two buttons. Either button ends in Pay, a chain of callbacks: coins
 * fly, the gold is added, the counter animates, and the scene reloads. Callbacks that may run late
 * hold a reference to the panel and stop if it is gone.
 */
#include "game/ui/panels/WinPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRegistry.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {
namespace {

void PlayOnce(const char* clip) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(clip);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetAmount(engine::Button* btn, int64_t amount) {
  if (!btn) return;
  if (auto* label = btn->gameObject()->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(amount);
}

/// The row of a win table, the last one for any position past its end; null for an empty table.
const WindRewardData* RowOf(const std::vector<WindRewardData>& table, size_t index) {
  // Tested first because size() - 1 would wrap around on an empty table.
  if (table.empty()) return nullptr;
  return &table[std::min(index, table.size() - 1)];
}

/// The collection icons' folder under the sprites.
constexpr std::string_view kItemIconFolder = "IconShop/";

/// An item's collection icon, looked up by the item's name among the loaded icons.
engine::SpritePtr ItemIcon(const DataManager& dm, const ItemData& item) {
  for (const SpriteAsset& icon : dm.itemsImg)
    if (icon.name == item.name) return engine::SpriteRegistry::Get(std::string(kItemIconFolder) + item.name);
  return nullptr;
}

}  // namespace

int32_t WinPanel::WinGold(const DataManager& dm, bool halloween) {
  // Negative counters are raised to 0 before the cast; otherwise -1 would become a huge index and
  // pick the last row.
  const size_t n = static_cast<size_t>(std::max(dm.CurLevel(), 0));
  const size_t size = dm.windRewardDatas.size();
  const WindRewardData* row = nullptr;
  if (halloween) {
    const size_t hlwLevel = static_cast<size_t>(std::max(dm.playerData.hlwLevel, 0));
    // Passing the table's own size makes RowOf fall back to the last row. With 30 normal rows,
    // Halloween level 4 pays row 4 at counter 29 but the last row at counter 30.
    row = RowOf(dm.hlwWinRewardDatas, n >= size ? dm.hlwWinRewardDatas.size() : hlwLevel);
  } else {
    row = RowOf(dm.windRewardDatas, n);
  }
  return row ? row->gold : 0;
}

float WinPanel::BarFill(int32_t progress, int32_t span, float elapsed) {
  if (span <= 0) return 1;
  const float from = static_cast<float>(progress - 1);
  const float to = static_cast<float>(progress);
  // With progress 3 and span 5, the bar starts at 2/5 = 0.4, reaches 0.5 after half a second and
  // stays at 0.6 from one second on.
  const float fill = (from + (to - from) * std::min(elapsed / kFillSeconds, 1.0f)) / static_cast<float>(span);
  // A counter set back below the last level item (the developer level setter) shows an empty bar.
  return std::clamp(fill, 0.0f, 1.0f);
}

std::string WinPanel::PercentText(float fill) {
  // The default rounding mode sends halves to the even neighbour.
  return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(fill) * 100))) + " %";
}

void WinPanel::Awake() {
  if (claimBtn) claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
  if (claimBonusBtn) claimBonusBtn->onClick.AddListener([this] { OnBtnClaimBonusBtnClicked(); });
}

void WinPanel::Show() {
  BasePanel::Show();
  // Showing the panel again must not leave an earlier celebration running beside the new one.
  StopAllCoroutines();
  StartCoroutine(Celebrate());
  DataManager* dm = DataManager::Instance();
  goldAmount = dm ? WinGold(*dm, HalloweenController::IsOn()) : 0;
  SetAmount(claimBtn.Get(), goldAmount);
  SetAmount(claimBonusBtn.Get(), int64_t{goldAmount} * kBonusFactor);
}

bool WinPanel::IsFirstWin() const {
  DataManager* dm = DataManager::Instance();
  return dm && dm->CurLevel() <= 1 && !HalloweenController::IsOn();
}

engine::Routine WinPanel::Celebrate() {
  if (claimBtn) claimBtn->gameObject()->SetActive(false);
  if (claimBonusBtn) claimBonusBtn->gameObject()->SetActive(false);
  SetShown(processGo.Get(), false);
  if (compteleIcon) Ultils::ShowBtn(compteleIcon->transform());
  co_await engine::Wait::Seconds(kBadgeSeconds);
  if (compteleIcon) Ultils::HideBtn(compteleIcon->transform(), nullptr);
  co_await engine::Wait::Seconds(kBadgeOutSeconds);

  DataManager* dm = DataManager::Instance();
  const bool halloween = HalloweenController::IsOn();
  const ItemData* item = nullptr;
  if (dm && !halloween) {
    SetShown(processGo.Get(), true);
    item = dm->GetCurItemLevel();
  }
  // An item is found only when dm exists and Halloween mode is off, so dm needs no further test in
  // this block.
  if (item) {
    if (iconImg) {
      iconImg->sprite = ItemIcon(*dm, *item);
      iconImg->SetNativeSize();
    }
    const int32_t level = dm->CurLevel();
    // Both are measured from the level of the last item: with that at 5, the next item at 10 and
    // the counter at 8, progress is 3 and span 5.
    const int32_t progress = level - dm->playerData.curLevelSkin;
    const int32_t span = item->count - dm->playerData.curLevelSkin;
    auto showFill = [this](float fill) {
      if (processBar) processBar->fillAmount = fill;
      if (processPercentTxt) processPercentTxt->text = PercentText(fill);
    };
    PlayOnce(SoundController::FILL_BAR);
    float elapsed = 0;
    while (elapsed < kBarSeconds) {
      showFill(BarFill(progress, span, elapsed));
      co_await engine::Wait::EndOfFrame();
      elapsed += engine::Time::deltaTime;
    }
    // The loop may end on a long frame that skipped the end of the fill; this last draw puts the
    // bar at its final value.
    showFill(BarFill(progress, span, elapsed));
    if (item->count == level) {
      // Moves the starting point to this item, so the next win measures its progress from here.
      dm->playerData.curLevelSkin = level;
      ShowReward(*item);
      // The wait below ends as soon as the unlock popup is not showing, so one frame is left for
      // it to open first.
      co_await engine::Wait::NextFrame();
      co_await engine::Wait::While([this] { return UnlockPopupShowing(); });
    }
  }

  GameplayController* gc = GameplayController::Instance();
  if (gc && gc->haveGiftItem) ShowReward(*gc->haveGiftItem);

  const bool firstWin = IsFirstWin();
  if (claimBonusBtn) {
    engine::Transform* bonus = claimBonusBtn->transform();
    // The last child is the ad mark, hidden because this bonus costs no ad.
    if (firstWin && bonus->childCount() > 0) bonus->GetChild(bonus->childCount() - 1)->gameObject()->SetActive(false);
    Ultils::ShowBtn(bonus);
  }
  if (claimBtn && !firstWin) Ultils::ShowBtn(claimBtn->transform());
}

void WinPanel::SetButtonsInteractable(bool interactable) {
  if (claimBtn) claimBtn->interactable = interactable;
  if (claimBonusBtn) claimBonusBtn->interactable = interactable;
}

void WinPanel::OnBtnClaimClicked() {
  PlayOnce(SoundController::CLAIM_COIN);
  Pay(claimBtn.Get(), goldAmount, true);
}

void WinPanel::OnBtnClaimBonusBtnClicked() {
  PlayOnce(SoundController::CLAIM_COIN);
  const int32_t amount =
      static_cast<int32_t>(std::min<int64_t>(int64_t{goldAmount} * kBonusFactor, PlayerData::kMaxCount));
  if (IsFirstWin()) {
    Pay(claimBonusBtn.Get(), amount, true);
    return;
  }
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  const engine::Ref<WinPanel> self = this;
  ads->ShowRewarded([self, amount](bool watched) {
    // Nothing is paid for an ad that failed or was skipped; the buttons stay as they were.
    if (!watched || !self) return;
    // No interstitial follows here, since the player has just watched a rewarded ad.
    self->Pay(self->claimBonusBtn.Get(), amount, false);
  });
}

void WinPanel::Pay(engine::Button* from, int32_t amount, bool withInterstitial) {
  // Both buttons go dead before the coins fly, so a second tap during the flight cannot pay again.
  SetButtonsInteractable(false);
  UIController* ui = UIController::Instance();
  TopbarPanel* topbar = ui ? ui->topbarPanel.Get() : nullptr;
  const engine::Ref<engine::Text> counter = topbar ? topbar->GetGoldTxt() : nullptr;
  const engine::Ref<WinPanel> self = this;
  auto reload = [self, withInterstitial] {
    if (!self) return;
    if (SoundController* sound = SoundController::Instance())
      sound->PlayBgMusicByName(HalloweenController::MenuMusic(), true);
    // The flag is ignored: the scene loads whatever the interstitial reports.
    auto load = [self](bool) {
      if (self) engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    };
    AdsController* ads = AdsController::Instance();
    if (withInterstitial && ads) {
      ads->ShowInterstitial(load);
    } else {
      load(false);
    }
  };
  auto arrive = [self, amount, counter, reload] {
    if (!self) return;
    DataManager* dm = DataManager::Instance();
    UIController* ui = UIController::Instance();
    if (!dm || !ui) return;
    dm->TrackGameEvent(EventType::CollectionCoin, amount);
    // Added in 64 bits so that the cap applies to the true sum rather than an overflowed one.
    dm->SetGold(static_cast<int32_t>(std::min<int64_t>(int64_t{dm->Gold()} + amount, PlayerData::kMaxCount)));
    ui->PlayChangeGoldEffect(counter.Get(), reload);
  };
  if (!ui || !from) {
    arrive();
    return;
  }
  ui->SpawnGold(from->transform(), counter ? counter->transform() : nullptr, kCoinFlightSeconds, kCoinCount, arrive);
}

void WinPanel::ShowReward(const ItemData& item) {
  UIController* ui = UIController::Instance();
  if (ui && ui->rewardPanel) ui->rewardPanel->Show(item);
}

bool WinPanel::UnlockPopupShowing() const {
  UIController* ui = UIController::Instance();
  if (!ui || !ui->unlockItemPopup) return false;
  // An object that is not a BasePanel counts as not showing, which lets the wait in Celebrate
  // finish.
  const auto* popup = dynamic_cast<const BasePanel*>(ui->unlockItemPopup.RawObject());
  return popup && popup->IsShowing();
}

}  // namespace game
