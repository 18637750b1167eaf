#pragma once
// The JSON type of the save and the content tables, by name only: headers that merely mention it
// include this; the files that read or write JSON include game/data/JsonFields.h.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;

/// The paths of the stored values that did not read as their field's type, in reading order:
/// "gold", "collections[2].status".
using FieldMismatches = std::vector<std::string>;

}  // namespace game
