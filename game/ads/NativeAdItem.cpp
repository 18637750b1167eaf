#include "game/ads/NativeAdItem.h"

#include "game/ads/AdsController.h"

namespace game {

void NativeAdItem::ShowNative(const NativeAdData& ad) {
  data = ad;
  adLoaded = true;
}

void NativeAdItem::OnEnable() {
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
  ++showing_;
  if (!adLoaded) return;
  if (AdsController* ads = AdsController::Instance()) ads->RemoveUsedNative(Id());
}

}  // namespace game
