/*
 * Asks the ads controller for an ad while the slot can be seen and gives it up when the slot is
 * covered or disabled. Update acts only on a change of cover. Covering has already withdrawn the
 * ad, so OnDisable skips that step for a covered slot.
 */
#include "game/ads/NativeAdItem.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "sdk/nativead/NativeAdCards.h"

namespace game {

void NativeAdItem::ShowNative(const NativeAdData& ad) {
  data = ad;
  adLoaded = true;
}

void NativeAdItem::OnEnable() {
  covered_ = false;
  Request();
}

void NativeAdItem::Update() {
  const bool covered = IsCovered();
  if (covered == covered_) return;
  covered_ = covered;
  if (covered)
    Withdraw();
  else
    Request();
}

bool NativeAdItem::IsCovered() {
  engine::RectTransform* rect = engine::RectTransform::Of(transform());
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (!rect || !ui || !transform()->parent()) return false;
  const engine::Graphic* top = ui->RaycastUnder(engine::UiSystem::WorldToScreen(rect->WorldCenter()),
                                                sdk::NativeAdCards::kSortingOrder);
  return top && !top->transform()->IsChildOf(transform()->parent());
}

void NativeAdItem::Request() {
  ++showing_;
  StartCoroutine(WaitForController());
}

engine::Routine NativeAdItem::WaitForController() {
  co_await engine::Wait::Until([this] {
    const AdsController* ads = AdsController::Instance();
    return ads && ads->IsInitialized() && (!waitBanner || ads->IsBannerShown());
  });
  if (AdsController* ads = AdsController::Instance()) ads->ShowNative(this);
}

void NativeAdItem::OnDisable() {
  if (!covered_) Withdraw();
}

void NativeAdItem::Withdraw() {
  // The controller's wait for stock is a coroutine of the controller, which StopAllCoroutines here
  // does not reach. The changed number makes WaitAndShowNative drop that request.
  ++showing_;
  StopAllCoroutines();
  if (!adLoaded) return;
  if (AdsController* ads = AdsController::Instance()) ads->RemoveUsedNative(Id());
}

}  // namespace game
