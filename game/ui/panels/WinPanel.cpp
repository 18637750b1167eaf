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

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetAmount(engine::Button* btn, int64_t amount) {
  if (!btn) return;
  if (auto* label = btn->gameObject()->GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(amount);
}

/// The collection icons' folder under the sprites.
constexpr std::string_view kItemIconFolder = "IconShop/";

/// An item's collection icon, looked up by the item's name among the loaded icons.
engine::SpritePtr ItemIcon(const DataManager& dm, const ItemData& item) {
  for (const SpriteAsset& icon : dm.Content().ItemIcons())
    if (icon.name == item.name) return engine::SpriteRegistry::Get(std::string(kItemIconFolder) + item.name);
  return nullptr;
}

}  // namespace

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
  claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
  claimBonusBtn->onClick.AddListener([this] { OnBtnClaimBonusBtnClicked(); });
}

void WinPanel::Show() {
  BasePanel::Show();
  services_.sound.PlayOneShotClipByName(SoundController::CELEBREATE);
  StopAllCoroutines();
  StartCoroutine(Celebrate());
  const GameRules rules = services_.data.Rules();
  goldAmount = rules.WinGold(HalloweenController::IsOn());
  SetAmount(claimBtn.Get(), goldAmount);
  SetAmount(claimBonusBtn.Get(), int64_t{goldAmount} * GameRules::kWinBonusFactor);
  // The win has paid already; the counter shows it when the coins land.
  shownGold_ = rules.WinGoldBefore();
  topbarPanel->GetGoldTxt()->text = std::to_string(shownGold_);
}

bool WinPanel::IsFirstWin() const { return services_.data.Rules().IsFirstWin(HalloweenController::IsOn()); }

engine::Routine WinPanel::Celebrate() {
  if (claimBtn) claimBtn->gameObject()->SetActive(false);
  if (claimBonusBtn) claimBonusBtn->gameObject()->SetActive(false);
  SetShown(processGo.Get(), false);
  SetShown(collectionCompleteGo.Get(), false);
  if (compteleIcon) Ultils::ShowBtn(compteleIcon->transform());
  co_await engine::Wait::Seconds(kBadgeSeconds);

  DataManager& dm = services_.data;
  const bool halloween = HalloweenController::IsOn();
  const ItemData* item = halloween ? nullptr : dm.Rules().GetCurItemLevel();
  // With no bar to fill, the badge keeps its place: the card shows no gap where the bar would be.
  if (item && compteleIcon) Ultils::HideBtn(compteleIcon->transform(), nullptr);
  co_await engine::Wait::Seconds(kBadgeOutSeconds);
  SetShown(collectionCompleteGo.Get(), !halloween && !item);
  if (item) {
    SetShown(processGo.Get(), true);
    if (iconImg) {
      iconImg->sprite = ItemIcon(dm, *item);
      iconImg->SetNativeSize();
    }
    if (itemNameTxt) itemNameTxt->text = item->displayname;
    const int32_t level = dm.CurLevel();
    const int32_t progress = level - dm.Record().curLevelSkin;
    const int32_t span = item->count - dm.Record().curLevelSkin;
    auto showFill = [this](float fill) {
      if (processBar) processBar->fillAmount = fill;
      if (processPercentTxt) processPercentTxt->text = PercentText(fill);
    };
    services_.sound.PlayOneShotClipByName(SoundController::FILL_BAR);
    float elapsed = 0;
    while (elapsed < kBarSeconds) {
      showFill(BarFill(progress, span, elapsed));
      co_await engine::Wait::EndOfFrame();
      elapsed += engine::Time::deltaTime;
    }
    showFill(BarFill(progress, span, elapsed));
    if (item->count == level) {
      dm.Rules().ReachLevelItem();
      co_await OfferInTurn(*item);
    }
  }

  // A gift found on the road comes after the level item, never over it.
  const GameplayController& gc = services_.attempt;
  if (gc.HaveGiftItem()) co_await OfferInTurn(*gc.HaveGiftItem());

  const bool firstWin = IsFirstWin();
  if (claimBonusBtn) {
    engine::Transform* bonus = claimBonusBtn->transform();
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
  services_.sound.PlayOneShotClipByName(SoundController::CLAIM_COIN);
  SetButtonsInteractable(false);
  ShowPaid(claimBtn.Get(), true);
}

void WinPanel::OnBtnClaimBonusBtnClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::CLAIM_COIN);
  SetButtonsInteractable(false);
  // The first win's bonus is free and was paid with the win.
  if (IsFirstWin()) {
    ShowPaid(claimBonusBtn.Get(), true);
    return;
  }
  const engine::Ref<WinPanel> self = this;
  services_.ads.ShowRewarded([self](bool watched) {
    if (!self) return;
    // Nothing is paid for an ad that failed or was skipped; the offer stands again.
    if (!watched) {
      self->SetButtonsInteractable(true);
      return;
    }
    self->services_.data.Rules().ClaimWinBonus();
    self->ShowPaid(self->claimBonusBtn.Get(), false);
  });
}

void WinPanel::ShowPaid(engine::Button* from, bool withInterstitial) {
  engine::Text* counter = topbarPanel->GetGoldTxt();
  const engine::Ref<WinPanel> self = this;
  auto reload = [self, withInterstitial] {
    if (!self) return;
    self->services_.sound.PlayBgMusicByName(HalloweenController::MenuMusic(), true);
    auto load = [self](bool) {
      if (self) engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    };
    if (withInterstitial) {
      self->services_.ads.ShowInterstitial(load);
    } else {
      load(false);
    }
  };
  services_.ui.ShowGoldPaid(from ? from->transform() : nullptr, counter, shownGold_, kCoinFlightSeconds, kCoinCount, reload);
}

engine::Routine WinPanel::OfferInTurn(const ItemData& item) {
  RewardPanel* reward = rewardPanel.Get();
  reward->Show(item);
  // The offer opens over this panel (and so covers its native ad's slot, whose card then goes).
  reward->transform()->SetAsLastSibling();
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::While([this] { return OfferShowing(); });
}

bool WinPanel::OfferShowing() const {
  return AsPanel(rewardPanel)->IsShowing() || AsPanel(unlockItemPopup)->IsShowing();
}

}  // namespace game
