/*
 * Looks up rows in the loaded tables and returns pointers into the vectors themselves, valid as
 * long as those vectors are not changed.
 */
#include "game/data/GameContent.h"

#include "engine/core/Log.h"

namespace game {

// Linear search; if two rows share an id, the first in the table wins.
const ItemData* GameContent::FindItem(int32_t id) const {
  for (const ItemData& item : items_)
    if (item.id == id) return &item;
  return nullptr;
}

const Level* GameContent::GetLevel(int32_t index) const {
  // The index is signed, so a negative one is caught here too.
  if (index >= 0 && index < static_cast<int32_t>(levels_.size())) return &levels_[index];
  engine::Log::Errorf("level index {} is outside the level table ({} levels)", index, levels_.size());
  return nullptr;
}

const Level* GameContent::GetHalloweenLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(halloweenLevels_.size())) return &halloweenLevels_[index];
  engine::Log::Errorf("Halloween level index {} is outside the Halloween level table ({} levels)", index,
                      halloweenLevels_.size());
  return nullptr;
}

}  // namespace game
