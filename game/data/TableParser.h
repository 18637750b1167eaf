#pragma once
// Reading of a content table: one JSON array whose objects become records.

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/data/JsonFields.h"

namespace game {

class TableParser {
 public:
  /// Parses `text` into `records` (replacing what it held). Returns false, with `records` empty
  /// and one line in `problems`, when the text is not a JSON array. An element that is not an
  /// object still takes its place as a record at defaults, so positions stay as authored, and
  /// is reported in `problems` as "<table>[<index>]: not an object".
  template <class Record>
  static bool Parse(std::string_view table, std::string_view text, std::vector<Record>& records,
                    std::vector<std::string>& problems) {
    records.clear();
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
      problems.push_back(fmt::format("{}: not valid JSON", table));
      return false;
    }
    if (!j.is_array()) {
      problems.push_back(fmt::format("{}: not a JSON array", table));
      return false;
    }
    records.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Record record{};
      if (j[i].is_object()) {
        from_json(j[i], record);
      } else {
        problems.push_back(fmt::format("{}[{}]: not an object", table, i));
      }
      records.push_back(std::move(record));
    }
    return true;
  }
};

}  // namespace game
