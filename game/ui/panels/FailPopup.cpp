/*
 * Offers a continue after a catch and, failing that, closes the level and reloads the gameplay
 * scene. The time left lives in a field rather than in the coroutine, so a countdown stopped for
 * an ad can be started again from the same point. A countdown that runs out and a tap on the close
 * button both end in Closing, while a watched ad resumes the attempt and hides the popup.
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
void FailPopup::Awake() {
  continueBtn->onClick.AddListener([this] { OnBtnContinueClicked(); });
  closeBtn->onClick.AddListener([this] { OnBtnCloseClicked(); });
}

void FailPopup::Show() {
  BasePanel::Show();
  // A Closing left from an earlier catch would otherwise go on to reload the scene under the new
  // offer.
  StopAllCoroutines();
  // Every catch offers the continue afresh, whatever the last one ended with.
  SetButtonsShown(true);
  SetButtonsInteractable(true);
  // The group is shown but the close button waits inside it until Countdown brings it in.
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  if (failTitle) failTitle->SetActive(false);
  timeLeft_ = kCountdownSeconds;
  if (cdTimeImg) cdTimeImg->fillAmount = 1;
  countdown_ = StartCoroutine(Countdown());
}

engine::Routine FailPopup::Countdown() {
  auto tick = [this] {
    timeLeft_ -= engine::Time::deltaTime;
    if (cdTimeImg) cdTimeImg->fillAmount = std::max(timeLeft_, 0.0f) / kCountdownSeconds;
  };
  // Waiting before the first tick means the frame that starts or resumes the countdown takes
  // nothing off. Resumed at 2.5 seconds, the ring goes on from 0.5.
  co_await engine::Wait::NextFrame();
  tick();
  while (timeLeft_ > 0) {
    if (closeBtn && timeLeft_ <= kCloseBtnShowsAt) closeBtn->gameObject()->SetActive(true);
    co_await engine::Wait::NextFrame();
    tick();
  }
  SetButtonsShown(false);
  if (failTitle) failTitle->SetActive(true);
  StartCoroutine(Closing());
}

engine::Routine FailPopup::Closing() {
  // The close button comes here without passing the countdown's end, so the title is shown here as
  // well.
  if (failTitle) failTitle->SetActive(true);
  services_.sound.PlayOneShotClipByName(SoundController::LOSE);
  co_await engine::Wait::Seconds(kLoseSeconds);
  const engine::Ref<FailPopup> self = this;
  // The ad's result is unused: the level is lost and the scene reloads either way.
  auto reload = [self](bool) {
    if (!self) return;
    self->Hide();
    self->services_.sound.PlayBgMusicByName(HalloweenController::MenuMusic(), true);
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  };
  services_.ads.ShowInterstitial(reload);
}

void FailPopup::SetButtonsShown(bool shown) {
  if (!closeBtn) return;
  // Hiding the parent takes both buttons away at once; a close button without a parent changes
  // nothing.
  if (engine::Transform* group = closeBtn->transform()->parent()) group->gameObject()->SetActive(shown);
}

void FailPopup::SetButtonsInteractable(bool interactable) {
  if (continueBtn) continueBtn->interactable = interactable;
  if (closeBtn) closeBtn->interactable = interactable;
}

void FailPopup::OnBtnContinueClicked() {
  // The tap takes the offer: the countdown cannot run out under the ad, even in this very frame.
  StopCoroutine(countdown_);
  SetButtonsInteractable(false);
  const engine::Ref<FailPopup> self = this;
  services_.ads.ShowRewarded([self](bool watched) {
    if (!self) return;
    self->services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    if (watched) {
      self->services_.attempt.OnContinue();
      self->Hide();
      return;
    }
    // A failed or skipped ad leaves the offer up and the countdown running on from where it was.
    self->SetButtonsInteractable(true);
    self->countdown_ = self->StartCoroutine(self->Countdown());
  });
}

void FailPopup::OnBtnCloseClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // Stopped first, so the countdown cannot run out as well and start a second Closing.
  StopCoroutine(countdown_);
  SetButtonsShown(false);
  StartCoroutine(Closing());
}

}  // namespace game
