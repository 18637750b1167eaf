#include "game/scenes/GameplayPanels.h"

#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/WinPanelBuilder.h"
#include "game/scenes/FailPopupBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildWinPanel(parent, ui);
  BuildFailPopup(parent, ui);
}

}  // namespace game
