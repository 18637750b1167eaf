#pragma once
// EventPanel: the missions panel. One row per current mission, in order of difficulty, and a
// last row, "Complete Campaign", that becomes claimable once every mission is done. The rows
// are made from the template at the first opening and refilled by every later one.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"
#include "game/ui/panels/EventUI.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class StorePanel;
class TopbarPanel;

class EventPanel : public BasePanel {
  ENGINE_COMPONENT(EventPanel)

  explicit EventPanel(const InterfaceServices& services) : services_(services) {}

  /// The store a row's go button opens, and the top bar its gold flies to.
  engine::Ref<StorePanel> storePanel;
  engine::Ref<TopbarPanel> topbarPanel;

  /// The log line of a later opening whose row count no longer matches the missions.
  static constexpr const char* kWrongData = "Wrong Data";
  /// The complete-all row's object; the mission rows are "event0", "event1"...
  static constexpr const char* kCompleteAllName = "completeAllEvent";

  /// The row template, kept inactive in the panel.
  engine::Ref<EventUI> eventPrefab;
  /// Where the rows are made.
  engine::Ref<engine::Transform> eventTranform;
  engine::Ref<engine::Button> closeBtn;
  /// The mission rows, in display order.
  std::vector<engine::Ref<EventUI>> events;
  /// The complete-all row, made after the mission rows; not one of `events`.
  engine::Ref<EventUI> CompleteAllEvent;

  void Awake() override;
  /// Opens the panel and makes or refills the rows.
  void Show() override;
  /// Closes the panel and sets the home screen's missions badge.
  void Hide() override;
  /// With no missions drawn yet, the first mission of each difficulty in the table is shown.
  void ShowPreview() override;

  /// Some mission row is done and not claimed (the complete-all row does not count).
  bool CheckEventFinishCanClaim() const;

 private:
  InterfaceServices services_;
};

}  // namespace game
