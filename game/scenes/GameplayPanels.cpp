#include "game/scenes/GameplayPanels.h"

#include "game/scenes/HomeScreenPanelBuilder.h"
#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/EventPanelBuilder.h"
#include "game/scenes/HalloweenEventPanelBuilder.h"
#include "game/scenes/ChristmasEventPanelBuilder.h"
#include "game/scenes/UnlockItemPopupBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildHomeScreenPanel(parent, ui);
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildEventPanel(parent, ui);
  BuildHalloweenEventPanel(parent, ui);
  BuildChristmasEventPanel(parent, ui);
  BuildRewardPanel(parent, ui);
  BuildUnlockItemPopup(parent, ui);
}

}  // namespace game
