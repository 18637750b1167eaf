/*
 * Plays the "hold" animation once per Show, and answers through UIController whether the hint is
 * currently visible, false when either is missing.
 */
#include "game/ui/panels/TutPanel.h"

#include "game/ui/UIController.h"

namespace game {

void TutPanel::Awake() { anim = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true); }

bool TutPanel::Showing() {
  UIController* ui = UIController::Instance();
  return ui && ui->tutPanel && ui->tutPanel->IsShowing();
}

void TutPanel::Show() {
  BasePanel::Show();
  if (anim) anim->AnimationState().SetAnimation(0, "hold", false);
}

}  // namespace game
