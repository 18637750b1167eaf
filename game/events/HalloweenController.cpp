#include "game/events/HalloweenController.h"

#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"

namespace game {

void HalloweenController::OnTurnHalloweenMode() {
  halloweenMode = !halloweenMode;
  OnCheckHalloweenMode();
}

void HalloweenController::OnCheckHalloweenMode() {
  GameplayController* gc = GameplayController::Existing();
  if (gc) gc->OnTurnHalloweenMode();
  // The top bar's labels and the home screen's switch follow here once those panels exist.
  if (SoundController* sound = SoundController::Instance()) sound->PlayBgMusicByName(SoundController::MENU(), true);
  if (gc) {
    if (gc->hlwPot) gc->hlwPot->SetActive(halloweenMode);
    if (gc->batEff) gc->batEff->SetActive(halloweenMode);
  }
}

}  // namespace game
