#include "game/scenes/GameplayPanels.h"

#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/SkinPanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/WinPanelBuilder.h"
#include "game/scenes/FailPopupBuilder.h"
#include "game/scenes/UnlockItemPopupBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildWinPanel(parent, ui);
  BuildFailPopup(parent, ui);
  BuildSkinPanel(parent, ui);
  BuildRewardPanel(parent, ui);
  BuildUnlockItemPopup(parent, ui);
}

}  // namespace game
