/*
 * Handles the go button of a Halloween step row: the event type decides whether the panel's pack
 * shakes, the mode turns on or the panel just closes.
 */
#include "game/ui/panels/HalloweenEventUI.h"

#include "game/events/HalloweenController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/HalloweenEventPanel.h"

namespace game {

void HalloweenEventUI::OnBtnGoClicked(HalloweenEventType eventType) {
  UIController* ui = UIController::Instance();
  HalloweenEventPanel* panel = ui ? ui->halloweenEventPanel.Get() : nullptr;
  if (eventType == HalloweenEventType::BuyShopPack) {
    if (panel) panel->ShakeHlwPack();
    return;
  }
  // The home screen's switch calls this same method to flip the mode, so without the IsOn test a
  // running mode could be switched off.
  if (eventType == HalloweenEventType::LevelCompleted && !HalloweenController::IsOn())
    if (HalloweenController* hlw = HalloweenController::Instance()) hlw->OnTurnHalloweenMode();
  event_rewards::PlaySound(SoundController::BTN_TAP);
  if (panel) panel->Hide();
}

}  // namespace game
