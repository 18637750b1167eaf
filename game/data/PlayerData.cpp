#include "game/data/PlayerData.h"

#include "game/data/JsonFields.h"
#include "game/data/JsonWriter.h"

namespace game {

std::string PlayerData::ToJsonText() const { return JsonWriter::Write(*this); }

std::optional<PlayerData> PlayerData::FromJsonText(std::string_view text) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  PlayerData data;
  from_json(j, data);
  return data;
}

}  // namespace game
