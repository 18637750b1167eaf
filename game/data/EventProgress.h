#pragma once
// Progress counters of the missions and of the two seasonal tracks: one running count per event
// type. Within each list of the save record a type appears at most once; lookups take the first.

#include <cstdint>

#include "game/data/GameEnums.h"
#include "game/data/JsonFields.h"

namespace game {

template <class EventEnum>
struct EventProgress {
  EventEnum type{};
  int32_t value = 0;
};

using PlayerEventData = EventProgress<EventType>;
using PlayerHalloweenEventData = EventProgress<HalloweenEventType>;
using PlayerChristmasEventData = EventProgress<ChristmasEventType>;

template <class EventEnum>
void to_json(Json& j, const EventProgress<EventEnum>& progress) {
  j = Json::object();
  j["type"] = static_cast<int32_t>(progress.type);
  j["value"] = progress.value;
}

template <class EventEnum>
void from_json(const Json& j, EventProgress<EventEnum>& progress) {
  ReadField(j, "type", progress.type);
  ReadField(j, "value", progress.value);
}

}  // namespace game
