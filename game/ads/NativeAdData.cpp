/*
 * Converts a native ad between the plugin's JSON message and the record that the controller
 * stocks, rejecting a message without a usable id.
 */
#include "game/ads/NativeAdData.h"

#include <limits>

#include "engine/core/JsonReader.h"
#include "game/data/JsonFields.h"

namespace game {

std::optional<NativeAdData> NativeAdData::Parse(std::string_view json) {
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json& doc = *parsed;
  auto id = doc.find("id");
  // A number written with a fraction, such as 5.0, is not an integer here and is rejected.
  if (id == doc.end() || !id->is_number_integer()) return std::nullopt;
  auto value = id->get<long long>();
  // Checked in the wider type before narrowing: 3000000000 fits a long long but not an int32_t,
  // and a cut-off id would name another ad.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  NativeAdData data;
  data.id = static_cast<int32_t>(value);
  auto text = [&](const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) out = it->get<std::string>();
  };
  text("title", data.title);
  text("advertiser", data.advertiser);
  text("body", data.body);
  text("cta", data.cta);
  if (auto r = doc.find("rating"); r != doc.end() && r->is_number()) data.rating = r->get<double>();
  text("icon", data.icon);
  text("img", data.img);
  return data;
}

std::string NativeAdData::ToJson() const {
  Json out = {{"id", id},     {"title", title}, {"advertiser", advertiser},
              {"body", body}, {"cta", cta},     {"rating", rating},
              {"icon", icon}, {"img", img}};
  // Invalid UTF-8 in an ad's text is replaced instead of making dump throw.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game
