#include "game/ui/panels/TutPanel.h"

#include "engine/core/Input.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"

namespace game {

void TutPanel::Awake() { anim = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true); }

bool TutPanel::Showing() {
  UIController* ui = UIController::Existing();
  return ui && ui->tutPanel && ui->tutPanel->IsShowing();
}

void TutPanel::Update() {
  if (engine::Input::GetPointerDown()) Hide();
}

void TutPanel::Show() {
  BasePanel::Show();
  GameplayController* gc = GameplayController::Existing();
  if (gc && gc->enermy) {
    gc->enermy->SetTimeScaleAnim(0);
    gc->enermy->PauseAudioSource();
  }
  if (gc && gc->playerController) {
    gc->playerController->SetTimeScaleAnim(0);
    if (gc->playerController->audioSource) gc->playerController->audioSource->Pause();
  }
  if (SoundController* sound = SoundController::Instance()) sound->PauseBGM();
  if (anim) anim->AnimationState().SetAnimation(0, "hold", false);
}

void TutPanel::Hide() {
  BasePanel::Hide();
  GameplayController* gc = GameplayController::Existing();
  if (gc && gc->enermy) {
    gc->enermy->SetTimeScaleAnim(1);
    gc->enermy->ResumAudioSource();
  }
  if (gc && gc->playerController) gc->playerController->SetTimeScaleAnim(1);
}

}  // namespace game
