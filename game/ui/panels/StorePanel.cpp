/*
 * Sells a random store item for gold and pays gold for a watched ad, refreshing prices and buttons
 * from the game rules. Opening runs a chain: the figure's tween ends, the machine plays its start
 * animation, and its completion frees the purchase button. A purchase draws the item first and
 * parks it until the trade animation completes, which opens the popup. The ad path ends in the
 * cool-down routine, which also drives the store badge on the home screen. Closing stops the
 * routines and the gold subscription, and opening sets both up again.
 */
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
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"

namespace game {
namespace {

constexpr bool kLoop = true;
constexpr bool kOnce = false;
// The machine and the figure each play on this one track, so setting an animation replaces the one
// running.
constexpr int kTrack = 0;
constexpr const char* kCooldownSeparator = " : ";

// Like the two helpers below, it skips a label that is not assigned, so callers need no check of
// their own.
void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

void SetNumber(const engine::Ref<engine::Text>& label, int32_t value) {
  if (label) label->text = std::to_string(value);
}

void SetInteractable(const engine::Ref<engine::Button>& btn, bool on) {
  if (btn) btn->interactable = on;
}

}  // namespace

// The subscription, the cool-down id and the drawn item are left out, so a copy also starts with
// no trade pending.
StorePanel::StorePanel(const StorePanel& o)
    : BasePanel(o),
      homeScreenPanel(o.homeScreenPanel),
      unlockItemPopup(o.unlockItemPopup),
      purchaseBtn(o.purchaseBtn),
      backBtn(o.backBtn),
      watchAdsBtn(o.watchAdsBtn),
      priceTxt(o.priceTxt),
      amountAdsTxt(o.amountAdsTxt),
      cdTxt(o.cdTxt),
      goldTxt(o.goldTxt),
      anim(o.anim),
      character(o.character),
      services_(o.services_) {}

int64_t StorePanel::AdCooldownLeft(DataManager& dm) { return dm.Rules().StoreAdCooldownLeft(); }

std::string StorePanel::FormatCooldown(int64_t seconds) {
  // For example, 125 seconds split into 125 / 60 = 2 minutes and 125 % 60 = 5 seconds.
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

void StorePanel::Show() {
  BasePanel::Show();
  OnGoldChange();
  // Must follow OnGoldChange, which enables the button whenever the gold suffices;
  // OnMachineComplete decides again once the start animation is over.
  SetInteractable(purchaseBtn, false);
  // Showing the store twice without hiding it keeps the one subscription.
  if (!goldChange_) goldChange_ = services_.data.SubscribeGoldChange([this] { OnGoldChange(); });
  StartCooldown();
  RunFigureIn();
  if (anim) anim->AnimationState().SetAnimation(kTrack, kMachineNoStart, kOnce);
}

void StorePanel::Hide() {
  BasePanel::Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  StopAllCoroutines();
  // The routine behind this id has just been stopped; at zero, the next StartCooldown has nothing
  // to stop.
  cooldown_ = 0;
  goldChange_.Reset();
  // A draw may have completed a mission.
  homeScreenPanel->CheckNotifiEventBtn();
}

void StorePanel::RunFigureIn() {
  if (!character) return;
  character->SetSkin(services_.data.Record().PLAYER_SKIN);
  character->AnimationState().SetAnimation(kTrack, kFigureRun, kLoop);
  auto* figure = static_cast<engine::RectTransform*>(character->transform());
  // A store opened again before the figure arrived starts the run afresh.
  engine::Tweens::Kill(figure);
  figure->SetLocalScale({kFigureScale, kFigureScale, 1});
  figure->anchoredPosition = {kFigureStartX, kFigureStartY};
  // The run covers 780 - (-291) = 1071 units in 2 seconds, about 535 a second, at an even speed to
  // suit the looping run animation.
  engine::UiTweens::AnchorPosX(figure, kFigureStopX, kFigureRunSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] {
        if (character) character->AnimationState().SetAnimation(kTrack, kFigureStand, kLoop);
        // Played once, so that its completion reaches OnMachineComplete, which frees the purchase
        // button.
        if (anim) anim->AnimationState().SetAnimation(kTrack, kMachineStart, kOnce);
      });
}

void StorePanel::OnGoldChange() {
  const DataManager& dm = services_.data;
  SetInteractable(purchaseBtn, dm.Rules().CheckHaveEnoughGoldToBuyShop());
  // With no row in force the price and the payout keep their last text; the gold counter below is
  // set either way.
  if (const ShopData* row = dm.Rules().ShopRowInForce()) {
    SetNumber(priceTxt, row->price);
    SetNumber(amountAdsTxt, row->ad);
  }
  SetNumber(goldTxt, dm.Gold());
}

void StorePanel::OnBtnPurchaseClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // The draw is made now; the machine's trade only shows it, and a game closed meanwhile keeps it.
  const ItemData* item = services_.data.Rules().DrawStoreItem();
  // Comes after the draw, so a gold change announced while drawing cannot leave the button enabled
  // during the trade.
  SetInteractable(purchaseBtn, false);
  // With every store item owned the machine still trades, and hands over nothing.
  drawn_ = item ? std::optional<ItemData>(*item) : std::nullopt;
  if (anim) {
    anim->AnimationState().SetAnimation(kTrack, kMachineTrade, kOnce);
  } else {
    // Without a machine no completion would ever arrive, so the trade ends at once.
    OnTradeFinished();
  }
}

// Reached only through the handler Awake sets on the machine, hence no null check on it.
// Completions of other animations, such as the looping idle, are ignored.
void StorePanel::OnMachineComplete(const std::string& animationName) {
  if (animationName == kMachineStart) {
    anim->AnimationState().SetAnimation(kTrack, kMachineIdle, kLoop);
    SetInteractable(purchaseBtn, services_.data.Rules().CheckHaveEnoughGoldToBuyShop());
  } else if (animationName == kMachineTrade) {
    OnTradeFinished();
    anim->AnimationState().SetAnimation(kTrack, kMachineIdle, kLoop);
  }
}

void StorePanel::OnTradeFinished() {
  services_.sound.PlayOneShotClipByName(SoundController::UNLOCK_CASE);
  if (!drawn_) return;
  unlockItemPopup->Show(*drawn_);
  // Emptied once shown, so a later completion cannot present the same item again.
  drawn_.reset();
  // The next draw may follow once this one has been shown.
  SetInteractable(purchaseBtn, services_.data.Rules().CheckHaveEnoughGoldToBuyShop());
}

void StorePanel::OnBtnWatchAdsClicked() {
  // One ad at a time: the button waits for its answer.
  if (watchAdsBtn) watchAdsBtn->interactable = false;
  // The answer may come after the panel is gone, so the callback holds a Ref and tests it before
  // touching anything.
  services_.ads.ShowRewarded([self = engine::Ref<StorePanel>(this)](bool done) {
    if (!self) return;
    StorePanel& store = *self;
    DataManager& dm = store.services_.data;
    const GameRules::Payment paid = done ? dm.Rules().ClaimStoreAdGold() : GameRules::Payment{};
    if (!paid.paid) {
      // A failed ad, or the cool-down running meanwhile: the button is as the clock says.
      if (store.IsShowing()) store.StartCooldown();
      return;
    }
    store.services_.sound.PlayOneShotClipByName(SoundController::CLAIM_COIN);
    store.services_.ui.ShowGoldPaid(store.watchAdsBtn ? store.watchAdsBtn->transform() : nullptr, store.goldTxt.Get(),
                                    dm.GoldBefore(), kGoldFlightSeconds, kGoldCoins, nullptr);
    // A store closed meanwhile reads the clock afresh when it opens again.
    if (store.IsShowing()) store.StartCooldown();
  });
}

void StorePanel::StartCooldown() {
  // A countdown still running is replaced; two at once would both write the label and the button.
  if (cooldown_) StopCoroutine(cooldown_);
  cooldown_ = StartCoroutine(CdBtnWatchAds());
}

engine::Routine StorePanel::CdBtnWatchAds() {
  DataManager& dm = services_.data;
  if (const ShopData* row = dm.Rules().ShopRowInForce()) {
    SetNumber(priceTxt, row->price);
    SetNumber(amountAdsTxt, row->ad);
  }
  if (watchAdsBtn) {
    watchAdsBtn->interactable = false;
    watchAdsBtn->SetNotifi(false);
  }
  homeScreenPanel->shopBtn->SetNotifi(false);
  SetShown(cdTxt, true);
  Ultils::ReadyBtn(watchAdsBtn.Get());
  // The clock is read once here and then counted down by one for each second waited. At zero or
  // less the loop is skipped and the ad becomes available without a wait.
  int64_t remaining = AdCooldownLeft(dm);
  while (remaining > 0) {
    if (cdTxt) cdTxt->text = FormatCooldown(remaining);
    co_await engine::Wait::Seconds(1);
    --remaining;
  }
  SetShown(cdTxt, false);
  if (watchAdsBtn) watchAdsBtn->interactable = true;
  Ultils::ReadyBtn(watchAdsBtn.Get());
  homeScreenPanel->shopBtn->SetNotifi(true);
  if (watchAdsBtn) watchAdsBtn->SetNotifi(true);
  cooldown_ = 0;
}

}  // namespace game
