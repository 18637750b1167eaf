#pragma once
// NativeAdData: one fetched native ad as the native-ad plugin sends it. Only `id` is acted on
// (it goes back to the plugin to show, click and remove the ad); the rest is carried and logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class FlatJsonObject;
class JsonWriter;
}  // namespace engine

namespace game {

struct NativeAdData {
  int32_t id = 0;
  std::string title;
  std::string advertiser;
  std::string body;
  std::string cta;
  double rating = 0;
  std::string icon;
  std::string img;

  /// The record in `json`; nullopt when it is not a JSON object with an integer "id". Other
  /// fields of the wrong kind are left empty.
  static std::optional<NativeAdData> Parse(std::string_view json);
  /// The same record from a message already read as a plain object, into `out` (whose strings
  /// keep their buffers, so a stream of ads allocates nothing); false, `out` unchanged, when it
  /// has no integer "id".
  static bool Read(const engine::FlatJsonObject& message, NativeAdData& out);
  /// The record written back as JSON, keys in declaration order.
  std::string ToJson() const;
  void WriteTo(engine::JsonWriter& writer) const;
};

}  // namespace game
