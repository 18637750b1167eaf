#pragma once
// HalloweenEventUI: one step of the Halloween track in its panel (see SeasonalEventUI).

#include "game/data/SeasonalTrack.h"
#include "game/ui/panels/SeasonalEventUI.h"

namespace game {

class HalloweenEventPanel;

class HalloweenEventUI : public SeasonalEventUI<HalloweenTrack, HalloweenEventUI> {
  ENGINE_COMPONENT(HalloweenEventUI)

  explicit HalloweenEventUI(const InterfaceServices& services) : SeasonalEventUI(services) {}

  /// The panel the row stands in.
  engine::Ref<HalloweenEventPanel> panel;

  /// The pack step shakes the pack and leaves the panel open; a level step turns the Halloween
  /// mode on when it is off; every other step closes the panel.
  void OnBtnGoClicked(HalloweenEventType eventType);
};

}  // namespace game
