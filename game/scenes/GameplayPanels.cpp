#include "game/scenes/GameplayPanels.h"

#include "game/scenes/StorePanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildStorePanel(parent, ui);
}

}  // namespace game
