#pragma once
// The gameplay scene's panels, built under the interface controller's object, each by its own
// builder (TopbarPanelBuilder, TutPanelBuilder...) from the shared pieces of UiBuild, then handed
// the panels each one opens.

namespace engine {
class Transform;
}

namespace game {

struct InterfaceServices;
class ChristmasEventPanel;
class DailyRewardPopup;
class EndlessModePanel;
class EventPanel;
class FailEndlessPopup;
class FailPopup;
class HalloweenEventPanel;
class HomeScreenPanel;
class RateUsPopup;
class RemoveAdsPopup;
class RewardPanel;
class SettingPopup;
class SkinPanel;
class StartUnlockDailyPopup;
class StorePanel;
class TopbarPanel;
class TutPanel;
class UnlockItemPopup;
class WinPanel;

/// Every panel of the scene, as built.
struct GameplayPanels {
  HomeScreenPanel* home;
  TopbarPanel* topbar;
  TutPanel* tut;
  WinPanel* win;
  FailPopup* fail;
  SkinPanel* skin;
  EndlessModePanel* endless;
  StorePanel* store;
  EventPanel* missions;
  HalloweenEventPanel* halloween;
  ChristmasEventPanel* christmas;
  DailyRewardPopup* daily;
  SettingPopup* setting;
  RateUsPopup* rateUs;
  RemoveAdsPopup* removeAds;
  FailEndlessPopup* failEndless;
  StartUnlockDailyPopup* startUnlockDaily;
  RewardPanel* reward;
  UnlockItemPopup* unlockItem;
};

/// Builds every panel under `parent` (before the controller wakes), then hands each panel the
/// ones it opens.
GameplayPanels BuildGameplayPanels(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
