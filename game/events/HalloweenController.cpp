#include "game/events/HalloweenController.h"

#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {

void HalloweenController::OnTurnHalloweenMode() {
  halloweenMode = !halloweenMode;
  OnCheckHalloweenMode();
}

void HalloweenController::OnCheckHalloweenMode() {
  GameplayController* gc = GameplayController::Existing();
  if (gc) gc->OnTurnHalloweenMode();
  if (UIController* ui = UIController::Existing(); ui && ui->topbarPanel) ui->topbarPanel->OnTurnHalloweenMode();
  // The home screen's switch follows here once that panel exists.
  if (SoundController* sound = SoundController::Instance()) sound->PlayBgMusicByName(SoundController::MENU(), true);
  if (gc) {
    if (gc->hlwPot) gc->hlwPot->SetActive(halloweenMode);
    if (gc->batEff) gc->batEff->SetActive(halloweenMode);
  }
}

}  // namespace game
