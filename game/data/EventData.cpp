/*
 * Converts missions to and from JSON objects under matching keys.
 */
#include "game/data/EventData.h"

namespace game {

void to_json(Json& j, const EventData& event) {
  j = Json::object();
  j["id"] = event.id;
  j["diff"] = event.diff;
  j["detail"] = event.detail;
  j["value"] = event.value;
  // Stored as a plain number: BuyShopCount becomes 4.
  j["type"] = static_cast<int32_t>(event.type);
  j["reward"] = event.reward;
}

// An absent or unfitting value leaves its field unchanged.
void from_json(const Json& j, EventData& event) {
  ReadField(j, "id", event.id);
  ReadField(j, "diff", event.diff);
  ReadField(j, "detail", event.detail);
  ReadField(j, "value", event.value);
  ReadField(j, "type", event.type);
  ReadField(j, "reward", event.reward);
}

}  // namespace game
