/*
 * Connects the endless start screen to the gameplay controller, which owns the running state.
 * Starting hides this panel; going back shows the home screen and returns the top bar to the
 * normal mode.
 */
#include "game/ui/panels/EndlessModePanel.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {

void EndlessModePanel::Awake() {
  startBtn->onClick.AddListener([this] { OnStartBtnClicked(); });
  backBtn->onClick.AddListener([this] { OnBackBtnClicked(); });
  claimRewardPoint->text = std::to_string(services_.data.Rules().GetGiftPointEndlessMode());
}

void EndlessModePanel::OnStartBtnClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  GameplayController& gc = services_.attempt;
  // A tap during a run still sounds, but neither starts another attempt nor hides the panel.
  if (gc.IsPlaying()) return;
  // Sets isPlaying, starts the segments and hides the watcher, as the start button asks.
  gc.StartEndlessAttempt();
  Hide();
}

void EndlessModePanel::OnBackBtnClicked() {
  Hide();
  AsPanel(homeScreenPanel)->Show();
  topbarPanel->ActiveUIMode(GameplayMode::Normal);
}

}  // namespace game
