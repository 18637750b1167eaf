/*
 * Shows the fail popup as two coroutines that hand over to each other. Countdown runs the ring and
 * the late close button. When it runs out, or when the close button stops it, Closing takes over
 * with the title, the lose sound, an interstitial and the scene reload. A watched rewarded ad
 * takes the other way out: it resumes the game and hides the popup.
 */
#include "game/ui/panels/FailPopup.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"

namespace game {
namespace {

void PlayOnce(const char* clip) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(clip);
}

}  // namespace

void FailPopup::Awake() {
  if (continueBtn) continueBtn->onClick.AddListener([this] { OnBtnContinueClicked(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnBtnCloseClicked(); });
}

void FailPopup::Show() {
  BasePanel::Show();
  // An earlier showing may have left a coroutine running. An old Closing would reload the scene in
  // the middle of the new offer.
  StopAllCoroutines();
  countdown_ = StartCoroutine(Countdown());
}

engine::Routine FailPopup::Countdown() {
  auto tick = [this] {
    timeLeft_ -= engine::Time::deltaTime;
    if (cdTimeImg) cdTimeImg->fillAmount = std::max(timeLeft_, 0.0f) / kCountdownSeconds;
  };
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  if (failTitle) failTitle->SetActive(false);
  // The time left is a member rather than a local so that TimeLeft can report it while the
  // coroutine runs.
  timeLeft_ = kCountdownSeconds;
  if (cdTimeImg) cdTimeImg->fillAmount = 1;
  co_await engine::Wait::NextFrame();
  // One tick is made per frame, before the test, so the close button appears in the very frame in
  // which the time left drops to 3 or less.
  for (tick(); timeLeft_ > kCloseBtnShowsAt; tick()) co_await engine::Wait::NextFrame();
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
  while (timeLeft_ > 0) {
    co_await engine::Wait::NextFrame();
    tick();
  }
  HideButtons();
  if (failTitle) failTitle->SetActive(true);
  StartCoroutine(Closing());
}

// Reached from the end of Countdown and from the close button. The second path skips the end of
// Countdown, so the title is switched on here as well.
engine::Routine FailPopup::Closing() {
  if (failTitle) failTitle->SetActive(true);
  PlayOnce(SoundController::LOSE);
  co_await engine::Wait::Seconds(kLoseSeconds);
  const engine::Ref<FailPopup> self = this;
  // Serves as the ad's callback and as the direct path without ads. The bool is ignored, so the
  // scene reloads whatever became of the ad.
  auto reload = [self](bool) {
    if (!self) return;
    self->Hide();
    if (SoundController* sound = SoundController::Instance())
      sound->PlayBgMusicByName(HalloweenController::MenuMusic(), true);
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  };
  if (AdsController* ads = AdsController::Instance()) {
    ads->ShowInterstitial(reload);
  } else {
    reload(false);
  }
}

// Hides the group both buttons sit in, so the continue can no longer be tapped once the level is
// lost.
void FailPopup::HideButtons() {
  if (!closeBtn) return;
  if (engine::Transform* group = closeBtn->transform()->parent()) group->gameObject()->SetActive(false);
}

void FailPopup::OnBtnContinueClicked() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  const engine::Ref<FailPopup> self = this;
  ads->ShowRewarded([self](bool watched) {
    if (!self) return;
    PlayOnce(SoundController::BTN_TAP);
    // A failed or skipped ad leaves the offer up and the countdown running.
    if (!watched) return;
    if (GameplayController* gc = GameplayController::Instance()) gc->OnContinue();
    self->Hide();
  });
}

void FailPopup::OnBtnCloseClicked() {
  PlayOnce(SoundController::BTN_TAP);
  // Without this the countdown would run out behind the lose title and start a second Closing,
  // with a second sound and reload.
  StopCoroutine(countdown_);
  HideButtons();
  StartCoroutine(Closing());
}

}  // namespace game
