/*
 * Opens the Christmas track and runs its two pack claims. Show() fills the rows through
 * event_rewards and sets each pack's button and mark from the saved record. A claim passes its
 * granted items to Reveal(), whose coroutine shows them and then calls Show() again, so the marks
 * follow the new record. While a free-pack ad is pending, waitingForAd_ blocks both claims.
 */
#include "game/ui/panels/ChristmasEventPanel.h"

#include <string>

#include "engine/core/Tween.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/ui/panels/EventRewards.h"

namespace game {

void ChristmasEventPanel::Awake() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
  if (christmasFreePackBtn) christmasFreePackBtn->onClick.AddListener([this] { OnClaimChristmasPackFree(); });
  if (christmasPackBtn) christmasPackBtn->onClick.AddListener([this] { OnClaimChristmasPack(); });
}

void ChristmasEventPanel::Show() {
  BasePanel::Show();
  // A flag left set by a shake that has not completed would make Shake() ignore every later
  // request.
  isShaking = false;
  const DataManager& dm = services_.data;
  // True only when the rows were made by this call, so the figure is dressed once and not on each
  // refill.
  if (event_rewards::FillTrackRows(events, CompleteAllEvent, eventPrefab.Get(), eventTranform.Get(),
                                   dm.Content().ChristmasSteps()))
    DressFigure();
  // Without a template or any steps there are no rows, and the pack buttons and marks stay as they
  // were.
  if (events.empty()) return;
  const bool bought = dm.Record().hasBuyChristmasPack;
  const bool freeClaimed = dm.Record().hasClaimChristmasPackFree;
  if (christmasPackBtn) christmasPackBtn->gameObject()->SetActive(!bought);
  if (packheck) packheck->SetActive(bought);
  if (christmasFreePackBtn) christmasFreePackBtn->gameObject()->SetActive(!freeClaimed);
  if (packFreecheck) packFreecheck->SetActive(freeClaimed);
}

void ChristmasEventPanel::DressFigure() {
  if (!skeDog) return;
  const std::vector<std::string> parts(std::begin(kFigureSkins), std::end(kFigureSkins));
  skeDog->ComposeSkin(kCustomSkin, parts);
  // Tracks are cleared and the setup pose restored after the skin is composed, so the looping
  // animation starts without leftovers from an earlier pose.
  skeDog->AnimationState().ClearTracks();
  skeDog->Skeleton().SetToSetupPose();
  skeDog->AnimationState().SetAnimation(0, kFigureAnimation, true);
}

void ChristmasEventPanel::ShakePack() { Shake(packAnim.Get()); }

void ChristmasEventPanel::ShakFreewPack() { Shake(packFreeAnim.Get()); }

void ChristmasEventPanel::Shake(engine::Transform* picture) {
  if (isShaking || !picture) return;
  isShaking = true;
  engine::Tweens::ShakePosition(picture, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
      .OnComplete([this] { isShaking = false; });
}

void ChristmasEventPanel::OnClaimChristmasPackFree() {
  if (services_.data.Record().hasClaimChristmasPackFree || waitingForAd_) return;
  // Both packs wait for the ad's answer: one claim at a time.
  SetPacksInteractable(false);
  // Set before the ad is asked for: an answer given inside the call must find the flag set and
  // clear it, or both packs would stay blocked.
  waitingForAd_ = true;
  engine::Ref<ChristmasEventPanel> self(this);
  services_.ads.ShowRewarded([self](bool done) {
    // The answer can come after the panel is gone, so the reference is tested before any member is
    // touched.
    if (!self) return;
    // Cleared before the result is looked at, so an ad that was not finished also frees both
    // packs.
    self->waitingForAd_ = false;
    self->SetPacksInteractable(true);
    if (!done) return;
    self->Reveal(self->services_.data.Rules().ClaimChristmasFreePack());
  });
}

void ChristmasEventPanel::OnClaimChristmasPack() {
  if (waitingForAd_) return;
  Reveal(services_.data.Rules().ClaimChristmasPack());
}

void ChristmasEventPanel::SetPacksInteractable(bool interactable) {
  if (christmasFreePackBtn) christmasFreePackBtn->interactable = interactable;
  if (christmasPackBtn) christmasPackBtn->interactable = interactable;
}

void ChristmasEventPanel::Reveal(std::vector<ItemData> granted) {
  // A pack claimed already grants nothing and reveals nothing.
  if (granted.empty()) return;
  itemsHasClaim = std::move(granted);
  StartCoroutine(RevealGranted());
}

engine::Routine ChristmasEventPanel::RevealGranted() {
  // The list is passed by value, so a later claim that replaces itemsHasClaim does not disturb a
  // reveal already running.
  co_await event_rewards::RevealInTurn(services_, itemsHasClaim, nullptr);
  Show();
}

}  // namespace game
