/*
 * Overwrites a whole item in one call; the strings arrive by value and are moved into the fields.
 */
#include "game/data/SaveDataItem.h"

namespace game {

void SaveDataItem::SetData(int32_t id_, std::string name_, std::string displayName_, ItemStatus status_, ItemType type_,
                           ItemUnlockType unlockType_) {
  id = id_;
  name = std::move(name_);
  displayName = std::move(displayName_);
  status = status_;
  type = type_;
  unlockType = unlockType_;
}

}  // namespace game
