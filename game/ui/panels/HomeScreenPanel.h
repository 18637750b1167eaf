#pragma once
// HomeScreenPanel: the screen the game opens on and comes back to between levels. It starts the
// next level, opens every meta screen, shows which of them the level still locks, carries the
// badges that draw the player to them, counts down to the next drawing of the missions and draws
// them, notices a new calendar day for the daily rewards and flips the Halloween mode.
//
// Every decision reads the save record and the clock (DataManager::Now); the panel keeps no state
// of its own beyond its objects and the countdown that runs while it shows.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/NotifiBtn.h"

namespace game {

class ChristmasEventPanel;
class DailyRewardPopup;
class EndlessModePanel;
class EventPanel;
class HalloweenEventPanel;
class RemoveAdsPopup;
class SettingPopup;
class SkinPanel;
class StorePanel;
class TopbarPanel;

class HomeScreenPanel : public BasePanel {
  ENGINE_COMPONENT(HomeScreenPanel)

  /// The missions open once the current (zero-based) level is past this; the caption names the
  /// first level, counted from 1, at which they are open.
  static constexpr int32_t kMissionsLockedThrough = 1;
  static constexpr int kMissionsUnlockLevelNumber = 3;
  /// The endless run opens once the current level is past this.
  static constexpr int32_t kEndlessLockedThrough = 8;
  static constexpr int kEndlessUnlockLevelNumber = 10;
  /// The caption of a locked button, with the level number in place of {0}.
  static constexpr const char* kUnlockCaption = "Unlock at\nLv {0}";
  static constexpr const char* kHalloweenCaption = "Halloween\nMode: {0}";

  engine::Ref<NotifiBtn> dailyRewardBtn;
  engine::Ref<NotifiBtn> collectionBtn;
  engine::Ref<NotifiBtn> shopBtn;
  engine::Ref<NotifiBtn> eventBtn;
  engine::Ref<engine::Button> startBtn;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> removeAdsBtn;
  engine::Ref<engine::Button> endLessBtn;
  engine::Ref<engine::Button> storeLinkBtn;
  /// Time left until the missions are drawn again, "02d03h04m".
  engine::Ref<engine::Text> cdEventTxt;
  engine::Ref<engine::Text> unlockLvEventTxt;
  engine::Ref<engine::Text> unlockLvEndlessTxt;
  engine::Ref<engine::Button> btnHlwMode;
  engine::Ref<engine::Text> txtHlwMode;
  /// The switch's picture: [0] while the mode is on, [1] while it is off.
  std::array<engine::SpritePtr, 2> hlwModeSprites;
  engine::Ref<NotifiBtn> hlwEventBtn;
  engine::Ref<engine::Button> christmasEventBtn;

  // The panels its buttons open, and the top bar it turns to the endless run.
  engine::Ref<DailyRewardPopup> dailyRewardPopup;
  engine::Ref<SkinPanel> skinPanel;
  engine::Ref<StorePanel> storePanel;
  engine::Ref<SettingPopup> settingPopup;
  engine::Ref<RemoveAdsPopup> removeAdsPopup;
  engine::Ref<EventPanel> eventPanel;
  engine::Ref<HalloweenEventPanel> halloweenEventPanel;
  engine::Ref<ChristmasEventPanel> christmasEventPanel;
  engine::Ref<EndlessModePanel> endlessModePanel;
  engine::Ref<TopbarPanel> topbarPanel;

  explicit HomeScreenPanel(const InterfaceServices& services) : services_(services) {}
  /// A copy listens to nothing and runs no countdown.
  HomeScreenPanel(const HomeScreenPanel& o);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Shows the panel and refreshes the no-ads button, the store badge, the locks with their
  /// captions, the missions badge and the countdown.
  void Show() override;

  /// The start button: starts the current level and hides the panel; nothing while an attempt
  /// already plays.
  void OnBtnStartClicked();
  /// The endless button: the endless panel opens in place of this one, the top bar in its mode.
  void OnBtnEndlessClicked();
  /// The store link button: the game's page on the store.
  void OnOpenStoreLink();

  /// The no-ads pack has been claimed.
  void HiddenRemoveAdsBtn();
  void SetNotifiEventBtn(bool isNotifi);
  void SetNotifiHlwEventBtn(bool isNotifi);
  /// The daily badge shows while some daily-login item waits to be claimed.
  void SetNotifiDailyBtn();
  /// Turns the missions badge on when a current mission is reached and not claimed; never off.
  void CheckNotifiEventBtn();
  /// The Halloween switch's picture and caption follow the mode.
  void OnTurnHalloweenMode();
  /// The Halloween switch and event button show exactly while the feature is offered.
  void OnHalloween();
  /// Draws a new set of missions when the period has passed or there is none.
  void SetDataEvent();

  /// "DDdHHhMMm" of a number of seconds (days, hours and minutes of that span; never negative).
  static std::string FormatCountdown(int64_t seconds);
  /// The caption of a locked button that opens at level `levelNumber` (counted from 1).
  static std::string UnlockCaption(int levelNumber);
  /// Some daily-login item of the collection is unlocked and not yet claimed.
  static bool DailyRewardWaits(const PlayerData& data);
  /// Some current mission is reached and not yet claimed.
  static bool MissionWaits(const PlayerData& data);

 private:
  /// The countdown to the next drawing: reads the clock once, then counts the seconds itself.
  engine::Routine StartCdEvent();
  void RestartCountdown();
  void BindButtons();
  /// Opens one of the panels the home screen leads to.
  template <class Panel>
  static void Open(const engine::Ref<Panel>& panel) {
    AsPanel(panel)->Show();
  }

  InterfaceServices services_;

  // The Halloween controller outlives the scene; our listener goes with the panel.
  engine::Subscription modeChange_;
  engine::RoutineId countdown_{};
};

}  // namespace game
