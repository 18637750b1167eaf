/*
 * Handles a step's go button: the two pack steps shake their own pack and return early, without
 * the tap sound, while other steps play it and hide the panel.
 */
#include "game/ui/panels/ChristmasEventUI.h"

#include "game/ui/UIController.h"
#include "game/ui/panels/ChristmasEventPanel.h"

namespace game {

void ChristmasEventUI::OnBtnGoClicked(ChristmasEventType eventType) {
  UIController* ui = UIController::Instance();
  ChristmasEventPanel* panel = ui ? ui->christmasEventPanel.Get() : nullptr;
  if (eventType == ChristmasEventType::GetShopPackFree) {
    if (panel) panel->ShakFreewPack();
    return;
  }
  if (eventType == ChristmasEventType::BuyShopPack) {
    if (panel) panel->ShakePack();
    return;
  }
  event_rewards::PlaySound(SoundController::BTN_TAP);
  if (panel) panel->Hide();
}

}  // namespace game
