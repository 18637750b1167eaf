/*
 * Flips the Halloween mode and announces it, then plays the menu music of whichever mode is now
 * on.
 */
#include "game/events/HalloweenController.h"

#include "game/platform/SoundController.h"

namespace game {

void HalloweenController::OnTurnHalloweenMode() {
  halloweenMode = !halloweenMode;
  OnCheckHalloweenMode();
}

void HalloweenController::OnCheckHalloweenMode() {
  onModeChange.Invoke();
  if (SoundController* sound = SoundController::Instance()) sound->PlayBgMusicByName(MenuMusic(), true);
}

}  // namespace game
