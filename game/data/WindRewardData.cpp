/*
 * Reads one reward row's two numbers from a JSON object.
 */
#include "game/data/WindRewardData.h"

namespace game {

void from_json(const Json& j, WindRewardData& row) {
  ReadField(j, "level", row.level);
  ReadField(j, "gold", row.gold);
}

}  // namespace game
