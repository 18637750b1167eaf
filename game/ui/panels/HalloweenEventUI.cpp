/*
 * Answers a step's go button by sending the player to where the step is done, with the panel
 * closed unless the pack inside it is the goal.
 */
#include "game/ui/panels/HalloweenEventUI.h"

#include "game/events/HalloweenController.h"
#include "game/ui/panels/HalloweenEventPanel.h"

namespace game {

void HalloweenEventUI::OnBtnGoClicked(HalloweenEventType eventType) {
  if (eventType == HalloweenEventType::BuyShopPack) {
    panel->ShakeHlwPack();
    return;
  }
  // The home screen's ON/OFF button calls this same method, so it is called only while the mode is
  // off.
  if (eventType == HalloweenEventType::LevelCompleted && !HalloweenController::IsOn())
    services_.halloween.OnTurnHalloweenMode();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  panel->Hide();
}

}  // namespace game
