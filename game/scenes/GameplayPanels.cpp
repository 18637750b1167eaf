#include "game/scenes/GameplayPanels.h"

#include "game/scenes/HomeScreenPanelBuilder.h"
#include "game/scenes/RateUsPopupBuilder.h"
#include "game/scenes/RemoveAdsPopupBuilder.h"
#include "game/scenes/SettingPopupBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  BuildHomeScreenPanel(parent, ui);
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildSettingPopup(parent, ui);
  BuildRateUsPopup(parent, ui);
  BuildRemoveAdsPopup(parent, ui);
}

}  // namespace game
