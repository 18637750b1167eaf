#include "game/scenes/GameplayPanels.h"

#include "game/scenes/EndlessModePanelBuilder.h"
#include "game/scenes/FailEndlessPopupBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildEndlessModePanel(parent, ui);
  BuildFailEndlessPopup(parent, ui);
}

}  // namespace game
