#include "game/scenes/GameplayPanels.h"

#include "game/scenes/HomeScreenPanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildHomeScreenPanel(parent, ui);
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
}

}  // namespace game
