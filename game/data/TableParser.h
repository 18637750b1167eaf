#pragma once
// Reading of a content table: one JSON array whose objects become records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "game/data/JsonFields.h"

namespace game {

class TableParser {
 public:
  /// Parses `text` into `records` (replacing what it held). Returns false, with `records` empty
  /// and one line in `problems`, when the text is not a JSON array (or is past the JSON reader's limits). An element
  /// that is not an object still takes its place as a record at defaults, so positions stay as authored, and is
  /// reported in `problems` as "<table>[<index>]: not an object"; a field whose value does not read as its type keeps
  /// its default and is reported as "<table>[<index>].<field>: wrong type", as is a null one.
  template <class Record>
  static bool Parse(std::string_view table, std::string_view text, std::vector<Record>& records,
                    std::vector<std::string>& problems) {
    records.clear();
    std::string error;
    std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text, &error);
    if (!parsed) {
      problems.push_back(fmt::format("{}: {}", table, error));
      return false;
    }
    const Json& j = *parsed;
    if (!j.is_array()) {
      problems.push_back(fmt::format("{}: not a JSON array", table));
      return false;
    }
    records.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Record record{};
      if (j[i].is_object()) {
        FieldMismatches mismatches;
        if constexpr (FieldVisitable<Record>) {
          // A table states every value it gives: a null one reads as nothing and is a fault.
          Record::VisitFields(record, [&](const char* key, auto&) {
            if (auto it = j[i].find(key); it != j[i].end() && it->is_null()) mismatches.emplace_back(key);
          });
        }
        ReadRecord(j[i], record, &mismatches);
        for (const std::string& field : mismatches)
          problems.push_back(fmt::format("{}[{}].{}: wrong type", table, i, field));
      } else {
        problems.push_back(fmt::format("{}[{}]: not an object", table, i));
      }
      records.push_back(std::move(record));
    }
    return true;
  }
};

}  // namespace game
