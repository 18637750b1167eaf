#pragma once
// Progress counters of the missions and of the two seasonal tracks: one running count per event
// type. Within each list of the save record a type appears at most once; lookups take the first.

#include <cstdint>

#include "game/data/GameEnums.h"
#include "game/data/Json.h"

namespace game {

template <class EventEnum>
struct EventProgress {
  EventEnum type{};
  int32_t value = 0;

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("type", self.type);
    visit("value", self.value);
  }
};

using PlayerEventData = EventProgress<EventType>;
using PlayerHalloweenEventData = EventProgress<HalloweenEventType>;
using PlayerChristmasEventData = EventProgress<ChristmasEventType>;

}  // namespace game
