#include "game/ui/panels/EndlessModePanel.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {

void EndlessModePanel::Awake() {
  if (startBtn) startBtn->onClick.AddListener([this] { OnStartBtnClicked(); });
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClicked(); });
  if (claimRewardPoint)
    if (DataManager* dm = DataManager::Instance())
      claimRewardPoint->text = std::to_string(dm->GetGiftPointEndlessMode());
}

void EndlessModePanel::OnStartBtnClicked() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
  GameplayController* gc = GameplayController::Instance();
  if (!gc || gc->isPlaying) return;
  // Sets isPlaying, starts the segments and hides the watcher, as the start button asks.
  gc->StartEndlessAttempt();
  Hide();
}

void EndlessModePanel::OnBackBtnClicked() {
  Hide();
  AsPanel(homeScreenPanel)->Show();
  topbarPanel->ActiveUIMode(GameplayMode::Normal);
}

}  // namespace game
