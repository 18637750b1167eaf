/*
 * Converts the save record to and from JSON text and finds collection entries by id; an object
 * with damaged or absent fields still yields data, with the faults listed beside it.
 */
#include "game/data/PlayerData.h"

#include "engine/core/JsonReader.h"
#include "game/data/JsonFields.h"
#include "game/data/JsonWriter.h"

namespace game {

std::string PlayerData::ToJsonText() const { return JsonWriter::Write(*this); }

// With duplicate ids the first entry wins; the pointer dangles once `collections` reallocates.
SaveDataItem* PlayerData::FindCollectionItem(int32_t id) {
  for (SaveDataItem& entry : collections)
    if (entry.id == id) return &entry;
  return nullptr;
}

const SaveDataItem* PlayerData::FindCollectionItem(int32_t id) const {
  return const_cast<PlayerData*>(this)->FindCollectionItem(id);
}

PlayerData::ReadResult PlayerData::Read(std::string_view text) {
  ReadResult result;
  std::optional<Json> j = engine::JsonReader::ParseSalvaging<Json>(text, &result.mends, &result.error);
  if (!j) return result;
  if (!j->is_object()) {
    result.error = "not a JSON object";
    return result;
  }
  PlayerData data;
  ReadRecord(*j, data, &result.mismatches);
  // `{"gold":5}` lists "level" and "collections" here yet still yields data; a key whose value has
  // the wrong type counts as present.
  for (const char* key : kProgressKeys)
    if (!j->contains(key)) result.missingProgress.emplace_back(key);
  result.data = std::move(data);
  return result;
}

std::optional<PlayerData> PlayerData::FromJsonText(std::string_view text) { return Read(text).data; }

}  // namespace game
