#pragma once
// One collectible item of the item table. Its name is the skin (or accessory or head) name the
// skeletons know and the name of its icon sprite.

#include <cstdint>
#include <string>

#include "game/data/GameEnums.h"
#include "game/data/Json.h"

namespace game {

struct ItemData {
  int32_t id = 0;
  std::string name;
  ItemType type{};
  ItemUnlockType unlocktype{};
  int32_t count = 0;  ///< levels won for Level items, the day index for DailyLogin items
  std::string displayname;

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("type", self.type);
    visit("unlocktype", self.unlocktype);
    visit("count", self.count);
    visit("displayname", self.displayname);
  }
};

}  // namespace game
