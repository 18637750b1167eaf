/*
 * Carries an endless run's result from offer to payout. Show has the rules open the result for the
 * attempt's score, then ShowWithScore keeps the score and the gift score that the later steps work
 * from. The continue offer ends in one of two ways, the countdown running out or the close button,
 * and both lead into GiftProgress, which fills the bar, hands over a gift and brings up the
 * claims. Either claim goes through Pay, which shows the gold and then loads the scene. Ad and
 * gold callbacks hold a Ref to the popup and test it, since they may run after it has gone.
 */
#include "game/ui/panels/FailEndlessPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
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

template <class C>
void SetShown(const engine::Ref<C>& ref, bool shown) {
  if (ref) ref->gameObject()->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

std::string Times(int32_t value) { return "x " + std::to_string(value); }

}  // namespace

void FailEndlessPopup::Awake() {
  claimBonusBtn->onClick.AddListener([this] { OnBtnClaimBonusClicked(); });
  claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
  closeBtn->onClick.AddListener([this] { OnBtnCloseClicked(); });
  continueBtn->onClick.AddListener([this] { OnBtnContinueClicked(); });
}

void FailEndlessPopup::Show() {
  const int32_t score = services_.attempt.EndlessScore();
  // The rules open the result before ShowWithScore reads the best score and the gift score back
  // from them.
  services_.data.Rules().OpenEndlessResult(score);
  ShowWithScore(score);
}

void FailEndlessPopup::ShowPreview() {
  // A preview opens no result with the rules; the sample score only fills the labels and the bar.
  ShowWithScore(kPreviewScore);
  transform()->SetAsLastSibling();
}

void FailEndlessPopup::ShowWithScore(int32_t score) {
  BasePanel::Show();
  const DataManager& dm = services_.data;
  score_ = score;
  giftPoint_ = dm.Rules().GetGiftPointEndlessMode();
  Write(scoreTxt, Times(score_));
  Write(bestScoreTxt, Times(dm.Record().besScoreEndlessMode));
  Write(giftPointTxt, std::to_string(giftPoint_));
  Write(scorePointTxt, std::to_string(score_));
  // A score of 25 offers 225 here at nine times and 75 on the plain claim at three times. Pay uses
  // the same two constants, so the labels and the payout stay in step.
  Write(amountClaimBonusTxt, std::to_string(score_ * GameRules::kEndlessBonusMultiplier));
  Write(amountClaimTxt, std::to_string(score_ * GameRules::kEndlessClaimMultiplier));
  ResetToOffer();
  // The id is kept so that the close button can stop the countdown.
  countdown_ = StartCoroutine(Countdown());
}

void FailEndlessPopup::ResetToOffer() {
  SetShown(continueOb.Get(), true);
  // This shows the group around the button; Countdown hides the button itself until its time
  // comes.
  if (closeBtn) SetShown(closeBtn->transform()->parent()->gameObject(), true);
  SetShown(claimBtn, false);
  SetShown(claimBonusBtn, false);
  SetClaimsInteractable(true);
  SetProgress(0);
}

engine::Routine FailEndlessPopup::Countdown() {
  SetShown(closeBtn, false);
  SetShown(processSkinOb.Get(), false);
  float left = kCountdownSeconds;
  if (cdTimeImg) cdTimeImg->fillAmount = 1;
  // With 5 seconds to run, two seconds in leaves 3: the ring stands at 0.6 and the close button
  // appears. The last frame may take the time below zero, so the fill is held at 0.
  while (left > 0) {
    co_await engine::Wait::NextFrame();
    left -= engine::Time::deltaTime;
    if (cdTimeImg) cdTimeImg->fillAmount = std::max(left, 0.0f) / kCountdownSeconds;
    if (left <= kCloseShowsAtSeconds) SetShown(closeBtn, true);
  }
  SetShown(continueOb.Get(), false);
  if (closeBtn) SetShown(closeBtn->transform()->parent()->gameObject(), false);
  SetShown(processSkinOb.Get(), true);
  StartGiftProgress();
}

void FailEndlessPopup::OnBtnContinueClicked() {
  SoundController& sound = services_.sound;
  // The sound controller is captured on its own because the tap sound plays even when the popup
  // has gone and self is empty.
  services_.ads.ShowRewarded([self = engine::Ref<FailEndlessPopup>(this), &sound](bool watched) {
    sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    // The answer may come after the scene (and this popup with it) has gone.
    if (!watched || !self) return;
    self->services_.attempt.OnContinue();
    self->Hide();
  });
}

void FailEndlessPopup::OnBtnCloseClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // Left running, the countdown would reach its own end and start the gift bar a second time.
  StopCoroutine(countdown_);
  SetShown(continueOb.Get(), false);
  SetShown(processSkinOb.Get(), true);
  StartGiftProgress();
}

void FailEndlessPopup::StartGiftProgress() { StartCoroutine(GiftProgress()); }

engine::Routine FailEndlessPopup::GiftProgress() {
  SetShown(claimBtn, false);
  SetShown(claimBonusBtn, false);
  services_.sound.PlayOneShotClipByName(SoundController::FILL_BAR);
  const float from = 0, to = static_cast<float>(score_);
  float elapsed = 0;
  while (elapsed < kProgressSeconds) {
    // A score of 25 against a gift score of 50 shows 12.5 after half a second, a fill of 0.25.
    // From one second on it holds at 25, a fill of 0.5, until the loop ends at 1.5 seconds.
    const float shown = from + (to - from) * std::min(elapsed / kFillSeconds, 1.0f);
    // A gift score of 0 would divide by zero, so the bar shows full instead.
    SetProgress(giftPoint_ > 0 ? shown / static_cast<float>(giftPoint_) : 1);
    elapsed += engine::Time::deltaTime;
    co_await engine::Wait::NextFrame();
  }
  if (score_ >= giftPoint_) HandOverGift();
  // A score of 0 pays 0 either way: no ad is offered for it.
  if (claimBonusBtn && score_ > 0) Ultils::ShowBtn(claimBonusBtn->transform());
  // The plain claim comes at a score of 0 too, where it is the only claim offered.
  engine::Tweens::DelayedCall(kClaimBtnDelaySeconds, [this] {
    if (claimBtn) Ultils::ShowBtn(claimBtn->transform());
  }).SetTarget(this);
}

void FailEndlessPopup::SetProgress(float fill) {
  // A run past the gift score fills the bar to its end; the marker stops there too.
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (!processBar) return;
  processBar->fillAmount = fill;
  if (!processIcon) return;
  // The cast is unchecked: the bar has to stand on a RectTransform, as UI images do.
  auto* bar = static_cast<engine::RectTransform*>(processBar->transform());
  // On a bar 400 wide a fill of 0.25 puts the marker at x = 100; its height is left alone.
  processIcon->anchoredPosition = {bar->rect().width * fill, processIcon->anchoredPosition.y};
}

void FailEndlessPopup::HandOverGift() {
  const ItemData* gift = services_.data.Rules().EndlessGift(score_);
  // The rules may have no gift for this score, and then the reward panel stays shut.
  if (!gift) return;
  rewardPanel->Show(*gift);
  // The gift opens over this popup, wherever the two stand among the panels.
  rewardPanel->transform()->SetAsLastSibling();
}

void FailEndlessPopup::SetClaimsInteractable(bool interactable) {
  if (claimBtn) claimBtn->interactable = interactable;
  if (claimBonusBtn) claimBonusBtn->interactable = interactable;
}

void FailEndlessPopup::OnBtnClaimClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // Both claims lock before the payment, so a second tap on either button cannot reach Pay.
  SetClaimsInteractable(false);
  Pay(claimBtn.Get(), GameRules::kEndlessClaimMultiplier, true);
}

void FailEndlessPopup::OnBtnClaimBonusClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // While the ad runs neither claim can be tapped: the result is paid once.
  SetClaimsInteractable(false);
  services_.ads.ShowRewarded([self = engine::Ref<FailEndlessPopup>(this)](bool watched) {
    if (!self) return;
    // A failed ad leaves both claims as they were.
    if (!watched) {
      self->SetClaimsInteractable(true);
      return;
    }
    self->Pay(self->claimBonusBtn.Get(), GameRules::kEndlessBonusMultiplier, false);
  });
}

void FailEndlessPopup::Pay(engine::Button* from, int32_t multiplier, bool interstitial) {
  DataManager& dm = services_.data;
  // A claim the rules do not pay stops here: no gold flies and no scene loads.
  if (!dm.Rules().ClaimEndlessResult(multiplier).paid) return;
  // Read after the claim, this is the figure the counter starts from while the gold flies.
  const int32_t shownFrom = dm.GoldBefore();
  // Runs once the gold has been counted. The Ref is tested here and again in load, because an
  // interstitial can end much later than it began.
  auto nextAttempt = [self = engine::Ref<FailEndlessPopup>(this), interstitial] {
    if (!self) return;
    self->services_.sound.PlayBgMusicByName(HalloweenController::MenuMusic(), true);
    auto load = [self] {
      if (self) engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    };
    if (interstitial) {
      // The ad's outcome is ignored: the next attempt loads whether or not one was shown.
      self->services_.ads.ShowInterstitial([load](bool) { load(); });
    } else {
      load();
    }
  };
  engine::Text* counter = topbarPanel->GetGoldTxt();
  services_.ui.ShowGoldPaid(from ? from->transform() : nullptr, counter, shownFrom, kGoldFlightSeconds, kGoldIcons,
                            nextAttempt);
  services_.sound.PlayOneShotClipByName(SoundController::CLAIM_COIN);
}

}  // namespace game
