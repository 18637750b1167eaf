#pragma once
// EndlessModePanel: the endless run's start screen. It shows the score at which the next gift is
// earned, starts the run, or goes back to the home screen.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class HomeScreenPanel;
class TopbarPanel;

class EndlessModePanel : public BasePanel {
  ENGINE_COMPONENT(EndlessModePanel)

  explicit EndlessModePanel(const InterfaceServices& services) : services_(services) {}

  /// The screen its back button returns to, and the top bar it turns back to the levels.
  engine::Ref<HomeScreenPanel> homeScreenPanel;
  engine::Ref<TopbarPanel> topbarPanel;

  engine::Ref<engine::Button> startBtn;
  engine::Ref<engine::Button> backBtn;
  /// The gift score, written once when the panel wakes.
  engine::Ref<engine::Text> claimRewardPoint;

  void Awake() override;

  /// The tap sound; unless a run already plays, the endless run starts, the watcher hides and the
  /// panel goes.
  void OnStartBtnClicked();
  /// The panel goes, the home screen comes back and the top bar shows the level bar again.
  void OnBackBtnClicked();

 private:
  InterfaceServices services_;
};

}  // namespace game
