/*
 * One coroutine, started from Start, carries the startup from music to ad, suspending at its waits
 * so that frames keep being drawn. The controllers it asks are looked up again after waits, and a
 * missing one means its step is skipped rather than waited on. gameplayLoad_ links the beginning
 * to the end: it is created with activation held, and the answer to the ad releases it.
 */
#include "game/scenes/LoadingScenceController.h"

#include <limits>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/SoundController.h"

namespace game {

using engine::Wait;

void LoadingScenceController::Start() { StartCoroutine(Sequence()); }

// The icon's x is the fill times the bar's laid-out width, so a 600 wide bar at 0.5 puts it at
// 300. Its y is kept as the scene set it.
void LoadingScenceController::DrawBar(float fill) {
  if (loadingScenceBar) loadingScenceBar->fillAmount = fill;
  if (loadingIcon && loadingScenceBar) {
    const float width = loadingScenceBar->rectTransform()->rect().width;
    loadingIcon->anchoredPosition = {fill * width, loadingIcon->anchoredPosition.y};
  }
}

engine::Routine LoadingScenceController::Sequence() {
  if (SoundController* sound = SoundController::Instance())
    sound->PlayBgMusicByName(SoundController::LOADING_BGM, true);
  gameplayLoad_ = engine::SceneManager::LoadSceneAsync(DataManager::kGameplayScene);
  // Activation must be held before the first wait, or a quick load could switch scenes before the
  // bar and the ad.
  gameplayLoad_->allowSceneActivation = false;
  co_await Wait::NextFrame();

  // The ad controller is one of the long-lived controllers; a run without it has nothing to wait for.
  co_await Wait::Until([] {
    AdsController* ads = AdsController::Instance();
    return !ads || !ads->GAID().empty();
  });
  if (AdsController* ads = AdsController::Instance()) {
    // Subtracting a frame's time from the largest float rounds back to the same value, so on a
    // test device this budget does not run out and the loop ends on initialization or a lost
    // controller.
    float sdkWait = ads->IsTestDevice() ? std::numeric_limits<float>::max() : kSdkWaitSeconds;
    while (!ads->IsInitialized() && sdkWait > 0) {
      sdkWait -= engine::Time::deltaTime;
      co_await Wait::NextFrame();
      // The controllers outlive this scene; only a torn-down game loses one.
      if (!(ads = AdsController::Instance())) break;
    }
  }

  // With 2.5 of the 10 seconds left the fill is 0.75. The negated test below also leaves the loop
  // if the time ever becomes NaN.
  for (float left = kBarSeconds;;) {
    DrawBar(1 - left / kBarSeconds);
    left -= engine::Time::deltaTime;
    if (!(left > 0)) break;
    co_await Wait::NextFrame();
  }

  co_await Wait::Until([] {
    NoInternetCheck* check = NoInternetCheck::Instance();
    return !check || check->haveInternet;
  });

  // The callback holds the load weakly and does not capture this, so an answer arriving after the
  // load is gone does nothing. Its bool is ignored: either answer lets the gameplay scene in.
  std::weak_ptr<engine::AsyncOperation> load = gameplayLoad_;
  auto activate = [load](bool) {
    if (auto op = load.lock()) op->allowSceneActivation = true;
  };
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    activate(false);
  } else if (ads->IsInterstitialReady()) {
    ads->ShowInterstitial(activate);
  } else {
    ads->ShowAppOpen(activate);
  }
}

}  // namespace game
