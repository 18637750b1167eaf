/*
 * Shows the Halloween track with its pack and keeps the home screen's badge in step with it. Show
 * fills the rows and sets the pack's button and check from the rules, so showing the panel again
 * is also how it refreshes after a claim. Hide works out from the rows whether a step still waits
 * to be claimed and passes that to the home screen.
 */
#include "game/ui/panels/HalloweenEventPanel.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/EventRewards.h"

namespace game {

void HalloweenEventPanel::Awake() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
  if (hlwPackBtn) hlwPackBtn->onClick.AddListener([this] { OnClaimHlwPack(); });
}

void HalloweenEventPanel::Show() {
  BasePanel::Show();
  // The figure is dressed only when FillTrackRows returns true, not at every opening.
  if (event_rewards::FillTrackRows(events, CompleteAllEvent, eventPrefab.Get(), eventTranform.Get(),
                                   services_.data.Content().HalloweenSteps()))
    DressFigure();
  if (events.empty()) return;
  const bool claimed = PackClaimed();
  if (hlwPackBtn) hlwPackBtn->gameObject()->SetActive(!claimed);
  if (hlwPackCheck) hlwPackCheck->SetActive(claimed);
}

void HalloweenEventPanel::DressFigure() {
  if (!skeDog) return;
  const std::vector<std::string> parts(std::begin(kFigureSkins), std::end(kFigureSkins));
  skeDog->ComposeSkin(kCustomSkin, parts);
  // The old tracks and pose are cleared before the new animation starts, so nothing of them
  // carries over into the composed skin.
  skeDog->AnimationState().ClearTracks();
  skeDog->Skeleton().SetToSetupPose();
  skeDog->AnimationState().SetAnimation(0, kFigureAnimation, true);
}

void HalloweenEventPanel::Hide() {
  BasePanel::Hide();
  services_.ui.SetNotifiHlwEventBtn(HasClaimableStep());
}

bool HalloweenEventPanel::HasClaimableStep() const {
  // Empty refs are skipped, and no rows at all means nothing to claim.
  for (const auto& row : events)
    if (row && row->CanClaim()) return true;
  return false;
}

void HalloweenEventPanel::ShakeHlwPack() {
  if (!hlwPackAnim) return;
  // The shake ends where the pack rests.
  hlwPackAnim->AnimationState().SetAnimation(0, kPackShake, false);
}

bool HalloweenEventPanel::PackClaimed() const {
  return services_.data.Rules().HalloweenPackClaimed();
}

void HalloweenEventPanel::OnClaimHlwPack() {
  if (PackClaimed()) return;
  // The rules grant the items first; the reveal afterwards only shows them.
  std::vector<ItemData> granted = services_.data.Rules().ClaimHalloweenPack();
  // The button goes at once, so the pack cannot be tapped again during the reveal.
  if (hlwPackBtn) hlwPackBtn->gameObject()->SetActive(false);
  // Show runs at the end of the reveal and swaps the pack's button for its check.
  StartCoroutine(event_rewards::RevealInTurn(services_, std::move(granted), [this] { Show(); }));
}

}  // namespace game
