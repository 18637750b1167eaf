#pragma once
// One collectible item the player has reached, as kept in the save record's collection.

#include <cstdint>
#include <string>

#include "game/data/GameEnums.h"
#include "game/data/Json.h"

namespace game {

struct SaveDataItem {
  /// Where an item stands for the player. An item absent from the collection counts as Locked.
  enum class ItemStatus : int32_t { Locked = 0, HasUnlocked = 1, HasClaim = 2, HasUsed = 3 };

  int32_t id = 0;  ///< the item's id in the item table; the key every lookup uses
  std::string name;
  std::string displayName;
  ItemStatus status = ItemStatus::Locked;
  ItemType type{};
  ItemUnlockType unlockType{};

  /// Sets all six fields at once.
  void SetData(int32_t id, std::string name, std::string displayName, ItemStatus status, ItemType type,
               ItemUnlockType unlockType);

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("displayName", self.displayName);
    visit("status", self.status);
    visit("type", self.type);
    visit("unlockType", self.unlockType);
  }
};

}  // namespace game
