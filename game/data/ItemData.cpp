/*
 * Fills an item from its JSON object.
 */
#include "game/data/ItemData.h"

namespace game {

void from_json(const Json& j, ItemData& item) {
  ReadField(j, "id", item.id);
  ReadField(j, "name", item.name);
  ReadField(j, "type", item.type);
  // Read as an integer, then cast: 3 gives Shop.
  ReadField(j, "unlocktype", item.unlocktype);
  ReadField(j, "count", item.count);
  ReadField(j, "displayname", item.displayname);
}

}  // namespace game
