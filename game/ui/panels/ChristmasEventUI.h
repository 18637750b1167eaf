#pragma once
// ChristmasEventUI: one step of the Christmas track in its panel (see SeasonalEventUI).

#include "game/data/PlayerData.h"
#include "game/data/SeasonalEventData.h"
#include "game/ui/panels/SeasonalEventUI.h"

namespace game {

/// The Christmas track's table, counters and claims.
struct ChristmasTrack {
  using Data = ChristmasEventData;
  static constexpr ChristmasEventType kCompleteAll = ChristmasEventType::CompleteAllEvent;
  static auto& Counters(PlayerData& record) { return record.playerChristmasEventDatas; }
  static auto& Claims(PlayerData& record) { return record.christmasEventIdHasClaim; }
};

class ChristmasEventUI : public SeasonalEventUI<ChristmasTrack, ChristmasEventUI> {
  ENGINE_COMPONENT(ChristmasEventUI)

  /// A pack step shakes its pack and leaves the panel open; every other step closes the panel.
  void OnBtnGoClicked(ChristmasEventType eventType);
};

}  // namespace game
