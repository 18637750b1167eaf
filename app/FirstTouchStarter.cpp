/*
 * Polls the controller and the pointer once a frame and moves between two states: waiting for the
 * touch that starts an attempt, and watching that attempt for its outcome.
 */
#include "app/FirstTouchStarter.h"

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/Enermy.h"
#include "game/scenes/GameplayScene.h"

namespace app {

void FirstTouchStarter::Reset() {
  started_ = false;
  outcomeAt_ = -1;
}

void FirstTouchStarter::Update() {
  game::GameplayController* gc = game::GameplayController::Existing();
  if (!gc) return;
  if (started_) {
    const bool over = gc->hasFinish || (gc->hasDetected && !gc->isContinue);
    if (!over) return;
    // Stamped once, on the first frame that sees the outcome; -1 means none yet. An outcome at
    // 10.0 seconds ignores a touch at 11.2 and accepts one at 11.5.
    if (outcomeAt_ < 0) outcomeAt_ = engine::Time::realtimeSinceStartup;
    if (engine::Input::GetPointerDown() && engine::Time::realtimeSinceStartup - outcomeAt_ >= kOutcomePause)
      engine::SceneManager::LoadScene(game::GameplayScene::kName);
    return;
  }
  if (!engine::Input::GetPointerDown() || gc->isPlaying) return;
  started_ = true;
  gc->isPlaying = true;
  gc->OnStartGame();
  if (gc->enermy) gc->enermy->SetAnimation("main_down", false);
}

}  // namespace app
