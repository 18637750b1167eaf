#pragma once
// One mission of the mission table. Copies are kept in the save record as the current missions.

#include <cstdint>
#include <string>

#include "game/data/GameEnums.h"
#include "game/data/Json.h"

namespace game {

struct EventData {
  int32_t id = 0;    ///< unique and never 0: 0 is the claim key of the complete-all entry
  int32_t diff = 0;  ///< difficulty 1, 2 or 3; one mission of each is drawn
  std::string detail;
  int32_t value = 0;  ///< the count to reach
  EventType type{};
  int32_t reward = 0;  ///< gold paid on claiming

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("id", self.id);
    visit("diff", self.diff);
    visit("detail", self.detail);
    visit("value", self.value);
    visit("type", self.type);
    visit("reward", self.reward);
  }
};

}  // namespace game
