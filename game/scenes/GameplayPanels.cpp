#include "game/scenes/GameplayPanels.h"

#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/EventPanelBuilder.h"
#include "game/scenes/HalloweenEventPanelBuilder.h"
#include "game/scenes/ChristmasEventPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildEventPanel(parent, ui);
  BuildHalloweenEventPanel(parent, ui);
  BuildChristmasEventPanel(parent, ui);
}

}  // namespace game
