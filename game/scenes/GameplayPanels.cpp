#include "game/scenes/GameplayPanels.h"

#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/StartUnlockDailyPopupBuilder.h"
#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/UnlockItemPopupBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildDailyRewardPopup(parent, ui);
  BuildStartUnlockDailyPopup(parent, ui);
  BuildRewardPanel(parent, ui);
  BuildUnlockItemPopup(parent, ui);
}

}  // namespace game
