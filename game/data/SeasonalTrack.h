#pragma once
// The two seasonal tracks (Halloween, Christmas) as one shape: the table of steps, the record's
// counters and the record's claimed step ids. The table's last step is the complete-all step,
// claimed under the key 0 once every other step is done.

#include <vector>

#include "game/data/PlayerData.h"
#include "game/data/SeasonalEventData.h"

namespace game {

class DataManager;

struct HalloweenTrack {
  using Data = HalloweenEventData;
  static constexpr HalloweenEventType kCompleteAll = HalloweenEventType::CompleteAllEvent;
  static auto& Counters(PlayerData& record) { return record.playerHlwEventDatas; }
  static const auto& Counters(const PlayerData& record) { return record.playerHlwEventDatas; }
  static auto& Claims(PlayerData& record) { return record.hlwEventIdHasClaim; }
  static const auto& Claims(const PlayerData& record) { return record.hlwEventIdHasClaim; }
  static const std::vector<Data>& Steps(const DataManager& data);
};

struct ChristmasTrack {
  using Data = ChristmasEventData;
  static constexpr ChristmasEventType kCompleteAll = ChristmasEventType::CompleteAllEvent;
  static auto& Counters(PlayerData& record) { return record.playerChristmasEventDatas; }
  static const auto& Counters(const PlayerData& record) { return record.playerChristmasEventDatas; }
  static auto& Claims(PlayerData& record) { return record.christmasEventIdHasClaim; }
  static const auto& Claims(const PlayerData& record) { return record.christmasEventIdHasClaim; }
  static const std::vector<Data>& Steps(const DataManager& data);
};

}  // namespace game
