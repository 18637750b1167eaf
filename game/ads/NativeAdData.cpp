/*
 * Turns a native-ad message into a record and the record back into JSON, with two reading routes
 * that accept the same range of ids. Parse builds a fresh record through the JSON library, while
 * Read fills a caller's record from a message already split into members.
 * AdsController::OnGetNativeAd tries Read first and uses Parse when the text is not a plain
 * message.
 */
#include "game/ads/NativeAdData.h"

#include <limits>

#include "engine/core/FlatJsonObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "game/data/JsonFields.h"

namespace game {

std::optional<NativeAdData> NativeAdData::Parse(std::string_view json) {
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json& doc = *parsed;
  auto id = doc.find("id");
  // A number written as 7.0 is a float to the library and is refused here. Of the integers,
  // 2147483647 passes the range test below and 2147483648 does not.
  if (id == doc.end() || !id->is_number_integer()) return std::nullopt;
  // Read by its own kind: an unsigned id past the signed range must not wrap into it.
  const bool fits = id->is_number_unsigned()
                        ? id->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                        : id->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              id->get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) return std::nullopt;
  auto value = id->get<long long>();
  NativeAdData data;
  data.id = static_cast<int32_t>(value);
  // A missing or non-string field leaves the default of the fresh record.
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

bool NativeAdData::Read(const engine::FlatJsonObject& message, NativeAdData& out) {
  using Kind = engine::FlatJsonObject::Kind;
  const engine::FlatJsonObject::Member* id = message.Find("id");
  // The id is settled before any other field is written, which is what lets a refused message
  // leave `out` untouched.
  if (!id) return false;
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (id->kind == Kind::Integer && id->integer >= kMin && id->integer <= kMax)
    out.id = static_cast<int32_t>(id->integer);
  else if (id->kind == Kind::Unsigned && id->unsignedInteger <= static_cast<uint64_t>(kMax))
    out.id = static_cast<int32_t>(id->unsignedInteger);
  else
    return false;
  message.CopyString("title", out.title);
  message.CopyString("advertiser", out.advertiser);
  message.CopyString("body", out.body);
  message.CopyString("cta", out.cta);
  const engine::FlatJsonObject::Member* rating = message.Find("rating");
  // Reset to 0 explicitly: `out` is reused between ads and would otherwise keep the previous ad's
  // rating.
  out.rating = rating && rating->IsNumber() ? rating->AsDouble() : 0;
  message.CopyString("icon", out.icon);
  message.CopyString("img", out.img);
  return true;
}

// Appends one object to the caller's writer without clearing it, so a reused writer has to be
// cleared first.
void NativeAdData::WriteTo(engine::JsonWriter& writer) const {
  writer.BeginObject()
      .Key("id")
      .Integer(id)
      .Key("title")
      .String(title)
      .Key("advertiser")
      .String(advertiser)
      .Key("body")
      .String(body)
      .Key("cta")
      .String(cta)
      .Key("rating")
      .Number(rating)
      .Key("icon")
      .String(icon)
      .Key("img")
      .String(img)
      .EndObject();
}

std::string NativeAdData::ToJson() const {
  engine::JsonWriter writer;
  WriteTo(writer);
  return writer.text();
}

}  // namespace game
