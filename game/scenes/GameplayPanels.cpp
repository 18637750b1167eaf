/*
 * Builds the gameplay scene's panels under one parent and then links them in a second pass.
 * BuildGameplayPanels calls one builder per panel and collects the pointers in a GameplayPanels,
 * and Connect writes them into the fields of the panels that use them. Two passes are needed
 * because the links run in circles: home points to store and store back to home. The struct's
 * pointers carry no ownership, as the panels live in the tree under the parent.
 */
#include "game/scenes/GameplayPanels.h"

#include "game/scenes/ChristmasEventPanelBuilder.h"
#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/EndlessModePanelBuilder.h"
#include "game/scenes/EventPanelBuilder.h"
#include "game/scenes/FailEndlessPopupBuilder.h"
#include "game/scenes/FailPopupBuilder.h"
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
#include "game/scenes/UnlockItemPopupBuilder.h"
#include "game/scenes/WinPanelBuilder.h"
#include "game/ui/panels/ChristmasEventPanel.h"
#include "game/ui/panels/DailyRewardPopup.h"
#include "game/ui/panels/EndlessModePanel.h"
#include "game/ui/panels/EventPanel.h"
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/FailPopup.h"
#include "game/ui/panels/HalloweenEventPanel.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/RateUsPopup.h"
#include "game/ui/panels/RemoveAdsPopup.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/SettingPopup.h"
#include "game/ui/panels/SkinPanel.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"
#include "game/ui/panels/StorePanel.h"
#include "game/ui/panels/TopbarPanel.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "game/ui/panels/WinPanel.h"

namespace game {
namespace {

/// Hands each panel the panels it opens and the top bar it drives.
void Connect(const GameplayPanels& p) {
  // Each panel written to in this function is dereferenced without a null check, so its builder
  // must have returned one.
  HomeScreenPanel& home = *p.home;
  home.dailyRewardPopup = p.daily;
  home.skinPanel = p.skin;
  home.storePanel = p.store;
  home.settingPopup = p.setting;
  home.removeAdsPopup = p.removeAds;
  // missions is the EventPanel; the two seasonal panels below have types and fields of their own.
  home.eventPanel = p.missions;
  home.halloweenEventPanel = p.halloween;
  home.christmasEventPanel = p.christmas;
  home.endlessModePanel = p.endless;
  home.topbarPanel = p.topbar;

  p.store->homeScreenPanel = p.home;
  p.store->unlockItemPopup = p.unlockItem;
  p.skin->homeScreenPanel = p.home;
  p.skin->topbarPanel = p.topbar;
  p.skin->storePanel = p.store;
  // The reward panel is built long after the skin panel, so this link could not be made while the
  // skin panel was being built.
  p.skin->rewardPanel = p.reward;
  p.endless->homeScreenPanel = p.home;
  p.endless->topbarPanel = p.topbar;
  p.removeAds->homeScreenPanel = p.home;
  p.missions->storePanel = p.store;
  p.missions->topbarPanel = p.topbar;
  p.halloween->topbarPanel = p.topbar;
  p.christmas->topbarPanel = p.topbar;
  p.win->topbarPanel = p.topbar;
  p.win->rewardPanel = p.reward;
  p.win->unlockItemPopup = p.unlockItem;
  p.failEndless->topbarPanel = p.topbar;
  p.failEndless->rewardPanel = p.reward;
  // From the win panel the unlock popup is thus reachable both directly and through the reward
  // panel.
  p.reward->unlockItemPopup = p.unlockItem;
  p.startUnlockDaily->rewardPanel = p.reward;
}

}  // namespace

GameplayPanels BuildGameplayPanels(engine::Transform* parent, const InterfaceServices& services) {
  // Starts the pointers at null, so a panel left out below shows up as null rather than as
  // garbage.
  GameplayPanels p{};
  p.home = BuildHomeScreenPanel(parent, services);
  p.topbar = BuildTopbarPanel(parent, services);
  p.tut = BuildTutPanel(parent, services);
  p.win = BuildWinPanel(parent, services);
  p.fail = BuildFailPopup(parent, services);
  p.skin = BuildSkinPanel(parent, services);
  p.endless = BuildEndlessModePanel(parent, services);
  p.store = BuildStorePanel(parent, services);
  p.missions = BuildEventPanel(parent, services);
  p.halloween = BuildHalloweenEventPanel(parent, services);
  p.christmas = BuildChristmasEventPanel(parent, services);
  p.daily = BuildDailyRewardPopup(parent, services);
  p.setting = BuildSettingPopup(parent, services);
  p.rateUs = BuildRateUsPopup(parent, services);
  p.removeAds = BuildRemoveAdsPopup(parent, services);
  p.failEndless = BuildFailEndlessPopup(parent, services);
  p.startUnlockDaily = BuildStartUnlockDailyPopup(parent, services);
  // The reward and unlock popups open over every screen that hands out items.
  p.reward = BuildRewardPanel(parent, services);
  // Built after the reward panel, which links to it, so that it can open over that one too.
  p.unlockItem = BuildUnlockItemPopup(parent, services);
  // Connect copies the pointers as they stand, so a panel built after this call would be linked as
  // null.
  Connect(p);
  return p;
}

}  // namespace game
