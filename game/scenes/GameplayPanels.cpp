#include "game/scenes/GameplayPanels.h"

#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/StartUnlockDailyPopupBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildDailyRewardPopup(parent, ui);
  BuildStartUnlockDailyPopup(parent, ui);
}

}  // namespace game
