#include "app/FirstTouchStarter.h"

#include "engine/core/Input.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/Enermy.h"

namespace app {

void FirstTouchStarter::Update() {
  if (started_ || !engine::Input::GetPointerDown()) return;
  game::GameplayController* gc = game::GameplayController::Existing();
  if (!gc || gc->isPlaying) return;
  started_ = true;
  gc->isPlaying = true;
  gc->OnStartGame();
  if (gc->enermy) gc->enermy->SetAnimation("main_down", false);
}

}  // namespace app
