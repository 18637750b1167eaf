/*
 * Reads one store row from JSON, handing each key to ReadField.
 */
#include "game/data/ShopData.h"

namespace game {

void from_json(const Json& j, ShopData& row) {
  ReadField(j, "price", row.price);
  ReadField(j, "ad", row.ad);
}

}  // namespace game
