/*
 * Runs the panel builders one after another on the same parent and controller. The home screen and
 * Halloween builders show the pattern: each adds a root under the parent, fills in a panel
 * component and stores it in the controller. The order of calls sets the order of the siblings,
 * and so which panel covers which.
 */
#include "game/scenes/GameplayPanels.h"

#include "game/scenes/ChristmasEventPanelBuilder.h"
#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/EndlessModePanelBuilder.h"
#include "game/scenes/EventPanelBuilder.h"
#include "game/scenes/FailEndlessPopupBuilder.h"
#include "game/scenes/HalloweenEventPanelBuilder.h"
#include "game/scenes/HomeScreenPanelBuilder.h"
#include "game/scenes/RateUsPopupBuilder.h"
#include "game/scenes/RemoveAdsPopupBuilder.h"
#include "game/scenes/RewardPanelBuilder.h"
#include "game/scenes/SettingPopupBuilder.h"
#include "game/scenes/SkinPanelBuilder.h"
#include "game/scenes/StartUnlockDailyPopupBuilder.h"
#include "game/scenes/StorePanelBuilder.h"
#include "game/scenes/TopbarPanelBuilder.h"
#include "game/scenes/TutPanelBuilder.h"
#include "game/scenes/WinPanelBuilder.h"
#include "game/scenes/FailPopupBuilder.h"
#include "game/scenes/UnlockItemPopupBuilder.h"

namespace game {

void BuildGameplayPanels(engine::Transform* parent, UIController* ui) {
  // First, so the other panels lie over it. Its builder leaves the root active, while the
  // Halloween one ends by hiding its own.
  BuildHomeScreenPanel(parent, ui);
  BuildTopbarPanel(parent, ui);
  BuildTutPanel(parent, ui);
  BuildWinPanel(parent, ui);
  BuildFailPopup(parent, ui);
  BuildSkinPanel(parent, ui);
  BuildEndlessModePanel(parent, ui);
  BuildStorePanel(parent, ui);
  BuildEventPanel(parent, ui);
  BuildHalloweenEventPanel(parent, ui);
  BuildChristmasEventPanel(parent, ui);
  BuildDailyRewardPopup(parent, ui);
  BuildSettingPopup(parent, ui);
  BuildRateUsPopup(parent, ui);
  BuildRemoveAdsPopup(parent, ui);
  BuildFailEndlessPopup(parent, ui);
  BuildStartUnlockDailyPopup(parent, ui);
  // The reward and unlock popups open over every screen that hands out items.
  BuildRewardPanel(parent, ui);
  // Last of all, so it also lies over the reward panel.
  BuildUnlockItemPopup(parent, ui);
}

}  // namespace game
