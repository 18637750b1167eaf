/*
 * Runs the Christmas event screen: opening it fills the event rows and sets each pack's button and
 * check mark from the player's record. Both claims go through one grant path that records the
 * items, advances the event counter, sets the pack's claimed flag and starts a coroutine. That
 * coroutine ends by calling Show again, which is what redraws the rows and the packs after a
 * claim.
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
  // A shake whose completion callback never ran would otherwise keep both packs from shaking
  // again.
  isShaking = false;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // The result is true only on the call that makes the rows, so the figure is dressed once and
  // later openings leave its animation running.
  if (event_rewards::FillTrackRows(events, CompleteAllEvent, eventPrefab.Get(), eventTranform.Get(),
                                   dm->christmasEventsData))
    DressFigure();
  if (events.empty()) return;
  const bool bought = dm->playerData.hasBuyChristmasPack;
  const bool freeClaimed = dm->playerData.hasClaimChristmasPackFree;
  if (christmasPackBtn) christmasPackBtn->gameObject()->SetActive(!bought);
  if (packheck) packheck->SetActive(bought);
  if (christmasFreePackBtn) christmasFreePackBtn->gameObject()->SetActive(!freeClaimed);
  if (packFreecheck) packFreecheck->SetActive(freeClaimed);
}

void ChristmasEventPanel::DressFigure() {
  if (!skeDog) return;
  const std::vector<std::string> parts(std::begin(kFigureSkins), std::end(kFigureSkins));
  skeDog->ComposeSkin(kCustomSkin, parts);
  // The tracks are cleared and the setup pose restored before the new animation starts, so nothing
  // of an earlier pose stays on the new skin.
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
  DataManager* dm = DataManager::Instance();
  AdsController* ads = AdsController::Instance();
  if (!dm || !ads || dm->playerData.hasClaimChristmasPackFree || waitingForAd_) return;
  waitingForAd_ = true;
  engine::Ref<ChristmasEventPanel> self(this);
  ads->ShowRewarded([self](bool done) {
    if (!self) return;
    // Cleared before `done` is looked at, so an ad that was not watched to the end can be asked
    // for again.
    self->waitingForAd_ = false;
    DataManager* data = DataManager::Instance();
    if (!done || !data) return;
    self->GrantPack(kFreePackItems, ChristmasEventType::GetShopPackFree, data->playerData.hasClaimChristmasPackFree);
  });
}

void ChristmasEventPanel::OnClaimChristmasPack() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  GrantPack(kChristmasPackItems, ChristmasEventType::BuyShopPack, dm->playerData.hasBuyChristmasPack);
}

// `flag` refers to the field in playerData itself, so setting it here updates the player's record.
// It is set before the reveal starts, so another tap while the popups are showing grants nothing.
// An id that is not in the item table is skipped and the others are still granted.
template <size_t N>
void ChristmasEventPanel::GrantPack(const int32_t (&ids)[N], ChristmasEventType counter, bool& flag) {
  DataManager* dm = DataManager::Instance();
  if (!dm || flag) return;
  itemsHasClaim.clear();
  for (int32_t id : ids)
    if (const ItemData* item = event_rewards::GrantItemById(id)) itemsHasClaim.push_back(*item);
  dm->TrackChristmasGameEvent(counter, 1);
  flag = true;
  StartCoroutine(Reveal());
}

engine::Routine ChristmasEventPanel::Reveal() {
  // The list is passed by value, so a claim of the other pack, which clears itemsHasClaim, cannot
  // disturb a reveal in progress.
  co_await event_rewards::RevealInTurn(itemsHasClaim, nullptr);
  Show();
}

}  // namespace game
