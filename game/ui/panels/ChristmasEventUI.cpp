/*
 * Routes a row's go tap to its panel. The pack branches return early, so the tap sound plays only
 * when the panel closes.
 */
#include "game/ui/panels/ChristmasEventUI.h"

#include "game/ui/panels/ChristmasEventPanel.h"

namespace game {

void ChristmasEventUI::OnBtnGoClicked(ChristmasEventType eventType) {
  if (eventType == ChristmasEventType::GetShopPackFree) {
    panel->ShakFreewPack();
    return;
  }
  if (eventType == ChristmasEventType::BuyShopPack) {
    panel->ShakePack();
    return;
  }
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  panel->Hide();
}

}  // namespace game
