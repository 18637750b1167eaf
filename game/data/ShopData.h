#pragma once
// One step of the store, taken by position: the row in force is the number of draws made so far.

#include <cstdint>

#include "game/data/Json.h"

namespace game {

struct ShopData {
  int32_t price = 0;  ///< gold for the next random store item
  int32_t ad = 0;     ///< gold paid for the store's rewarded ad

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("price", self.price);
    visit("ad", self.ad);
  }
};

}  // namespace game
