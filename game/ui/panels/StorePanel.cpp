#include "game/ui/panels/StorePanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/data/GameClock.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"

namespace game {
namespace {

constexpr bool kLoop = true;
constexpr bool kOnce = false;
constexpr int kTrack = 0;
constexpr const char* kCooldownSeparator = " : ";

void PlayOneShot(const char* clip) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(clip);
}

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

void SetNumber(const engine::Ref<engine::Text>& label, int32_t value) {
  if (label) label->text = std::to_string(value);
}

HomeScreenPanel* Home() {
  UIController* ui = UIController::Instance();
  return ui ? ui->homeScreenPanel.Get() : nullptr;
}

/// The badge of the home screen's store button.
void SetNotifiShopBtn(bool isActive) {
  if (HomeScreenPanel* home = Home(); home && home->shopBtn) home->shopBtn->SetNotifi(isActive);
}

void SetInteractable(const engine::Ref<engine::Button>& btn, bool on) {
  if (btn) btn->interactable = on;
}

}  // namespace

StorePanel::StorePanel(const StorePanel& o)
    : BasePanel(o),
      purchaseBtn(o.purchaseBtn),
      backBtn(o.backBtn),
      watchAdsBtn(o.watchAdsBtn),
      priceTxt(o.priceTxt),
      amountAdsTxt(o.amountAdsTxt),
      cdTxt(o.cdTxt),
      goldTxt(o.goldTxt),
      anim(o.anim),
      character(o.character) {}

int64_t StorePanel::AdCooldownLeft(const DataManager& dm) {
  return GameClock::SecondsLeft(dm.playerData.timeCdWatchAds, kAdCooldownSeconds, DataManager::Now());
}

std::string StorePanel::FormatCooldown(int64_t seconds) {
  return Ultils::FormatNumberTime(static_cast<int>(seconds / kSecondsPerMinute)) + kCooldownSeparator +
         Ultils::FormatNumberTime(static_cast<int>(seconds % kSecondsPerMinute));
}

void StorePanel::Awake() {
  if (purchaseBtn) purchaseBtn->onClick.AddListener([this] { OnBtnPurchaseClicked(); });
  if (backBtn) backBtn->onClick.AddListener([this] { Hide(); });
  if (watchAdsBtn) watchAdsBtn->onClick.AddListener([this] { OnBtnWatchAdsClicked(); });
  // The machine and its handler go with the panel's scene.
  if (anim) anim->OnComplete([this](const engine::TrackEntry& entry) { OnMachineComplete(entry.Name()); });
}

void StorePanel::OnDestroy() {
  if (DataManager* dm = goldSource_.Get()) dm->onGoldChange.Remove(goldListener_);
  goldSource_ = nullptr;
}

void StorePanel::Show() {
  BasePanel::Show();
  OnGoldChange();
  SetInteractable(purchaseBtn, false);
  DataManager* dm = DataManager::Instance();
  if (dm && !goldSource_) {
    goldSource_ = dm;
    goldListener_ = dm->onGoldChange.Add([this] { OnGoldChange(); });
  }
  StartCooldown();
  RunFigureIn();
  if (anim) anim->AnimationState().SetAnimation(kTrack, kMachineNoStart, kOnce);
}

void StorePanel::Hide() {
  BasePanel::Hide();
  PlayOneShot(SoundController::BTN_TAP);
  StopAllCoroutines();
  cooldown_ = 0;
  if (DataManager* dm = goldSource_.Get()) dm->onGoldChange.Remove(goldListener_);
  goldSource_ = nullptr;
  // A draw may have completed a mission.
  if (HomeScreenPanel* home = Home()) home->CheckNotifiEventBtn();
}

void StorePanel::RunFigureIn() {
  if (!character) return;
  if (DataManager* dm = DataManager::Instance()) character->SetSkin(dm->playerData.PLAYER_SKIN);
  character->AnimationState().SetAnimation(kTrack, kFigureRun, kLoop);
  auto* figure = static_cast<engine::RectTransform*>(character->transform());
  // A store opened again before the figure arrived starts the run afresh.
  engine::Tweens::Kill(figure);
  figure->localScale = {kFigureScale, kFigureScale, 1};
  figure->anchoredPosition = {kFigureStartX, kFigureStartY};
  engine::UiTweens::AnchorPosX(figure, kFigureStopX, kFigureRunSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (character) character->AnimationState().SetAnimation(kTrack, kFigureStand, kLoop);
        if (anim) anim->AnimationState().SetAnimation(kTrack, kMachineStart, kOnce);
      });
}

void StorePanel::OnGoldChange() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  SetInteractable(purchaseBtn, dm->CheckHaveEnoughGoldToBuyShop());
  if (const ShopData* row = dm->ShopRowInForce()) {
    SetNumber(priceTxt, row->price);
    SetNumber(amountAdsTxt, row->ad);
  }
  SetNumber(goldTxt, dm->Gold());
}

void StorePanel::OnBtnPurchaseClicked() {
  PlayOneShot(SoundController::BTN_TAP);
  if (anim) anim->AnimationState().SetAnimation(kTrack, kMachineTrade, kOnce);
  SetInteractable(purchaseBtn, false);
}

void StorePanel::OnMachineComplete(const std::string& animationName) {
  if (animationName == kMachineStart) {
    anim->AnimationState().SetAnimation(kTrack, kMachineIdle, kLoop);
    DataManager* dm = DataManager::Instance();
    SetInteractable(purchaseBtn, dm && dm->CheckHaveEnoughGoldToBuyShop());
  } else if (animationName == kMachineTrade) {
    OnTradeFinished();
    anim->AnimationState().SetAnimation(kTrack, kMachineIdle, kLoop);
  }
}

void StorePanel::OnTradeFinished() {
  PlayOneShot(SoundController::UNLOCK_CASE);
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  std::vector<const ItemData*> candidates = dm->UnownedShopItems();
  const ShopData* row = dm->ShopRowInForce();
  // With every store item owned the draw takes nothing and grants nothing.
  if (candidates.empty() || !row) return;
  const ItemData& item =
      *candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  dm->GrantItem(item, SaveDataItem::ItemStatus::HasClaim);
  if (UIController* ui = UIController::Instance(); ui && ui->unlockItemPopup) ui->unlockItemPopup->Show(item);
  const int32_t price = row->price;
  // The count rises first, so the gold notice below already shows the next row.
  ++dm->playerData.buyShopCount;
  dm->SetGold(dm->Gold() - price);
  dm->TrackGameEvent(EventType::UseCoin, price);
  dm->TrackGameEvent(EventType::BuyShopCount, 1);
}

void StorePanel::OnBtnWatchAdsClicked() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  ads->ShowRewarded([self = engine::Ref<StorePanel>(this)](bool done) {
    if (!done || !self) return;
    StorePanel& store = *self;
    if (UIController* ui = UIController::Instance(); ui && store.watchAdsBtn && store.goldTxt)
      ui->SpawnGold(store.watchAdsBtn->transform(), store.goldTxt->transform(), kGoldFlightSeconds, kGoldCoins, [self] {
        if (self) self->PayAdGold();
      });
    PlayOneShot(SoundController::CLAIM_COIN);
    if (DataManager* dm = DataManager::Instance()) dm->playerData.timeCdWatchAds = DataManager::Now();
    // A store closed meanwhile reads the clock afresh when it opens again.
    if (store.IsShowing()) store.StartCooldown();
  });
}

void StorePanel::PayAdGold() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // The row in force as the coin lands: a draw meanwhile has moved on to the next one.
  if (const ShopData* row = dm->ShopRowInForce()) dm->SetGold(dm->Gold() + row->ad);
  if (UIController* ui = UIController::Instance()) ui->PlayChangeGoldEffect(goldTxt.Get(), nullptr);
}

void StorePanel::StartCooldown() {
  if (cooldown_) StopCoroutine(cooldown_);
  cooldown_ = StartCoroutine(CdBtnWatchAds());
}

engine::Routine StorePanel::CdBtnWatchAds() {
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  if (const ShopData* row = dm->ShopRowInForce()) {
    SetNumber(priceTxt, row->price);
    SetNumber(amountAdsTxt, row->ad);
  }
  if (watchAdsBtn) {
    watchAdsBtn->interactable = false;
    watchAdsBtn->SetNotifi(false);
  }
  SetNotifiShopBtn(false);
  SetShown(cdTxt, true);
  Ultils::ReadyBtn(watchAdsBtn.Get());
  int64_t remaining = AdCooldownLeft(*dm);
  while (remaining > 0) {
    if (cdTxt) cdTxt->text = FormatCooldown(remaining);
    co_await engine::Wait::Seconds(1);
    --remaining;
  }
  SetShown(cdTxt, false);
  if (watchAdsBtn) watchAdsBtn->interactable = true;
  Ultils::ReadyBtn(watchAdsBtn.Get());
  SetNotifiShopBtn(true);
  if (watchAdsBtn) watchAdsBtn->SetNotifi(true);
  cooldown_ = 0;
}

}  // namespace game
