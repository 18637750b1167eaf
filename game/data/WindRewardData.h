#pragma once
// Gold paid for a won level, taken by position; the last row serves every position past the end.

#include <cstdint>

#include "game/data/Json.h"

namespace game {

struct WindRewardData {
  int32_t level = 0;  ///< for the authors only
  int32_t gold = 0;

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("level", self.level);
    visit("gold", self.gold);
  }
};

}  // namespace game
