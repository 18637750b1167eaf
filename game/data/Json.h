#pragma once
// The JSON type of the save and the content tables, by name only: headers that merely mention it
// include this; the files that read or write JSON include game/data/JsonFields.h.

#include <nlohmann/json_fwd.hpp>

namespace game {

using Json = nlohmann::ordered_json;

}  // namespace game
