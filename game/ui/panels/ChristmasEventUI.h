#pragma once
// ChristmasEventUI: one step of the Christmas track in its panel (see SeasonalEventUI).

#include "game/data/SeasonalTrack.h"
#include "game/ui/panels/SeasonalEventUI.h"

namespace game {

class ChristmasEventPanel;

class ChristmasEventUI : public SeasonalEventUI<ChristmasTrack, ChristmasEventUI> {
  ENGINE_COMPONENT(ChristmasEventUI)

  explicit ChristmasEventUI(const InterfaceServices& services) : SeasonalEventUI(services) {}

  /// The panel the row stands in.
  engine::Ref<ChristmasEventPanel> panel;

  /// A pack step shakes its pack and leaves the panel open; every other step closes the panel.
  void OnBtnGoClicked(ChristmasEventType eventType);
};

}  // namespace game
