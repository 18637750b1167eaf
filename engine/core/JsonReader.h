#pragma once
// JsonReader: the one way the game turns outside text (the save, content, settings, remote values,
// input scripts) into JSON. The JSON library parses and destroys nested values recursively, so a
// text nested tens of thousands of levels deep would overflow the stack; the reader measures the
// nesting with a flat scan first and refuses such text, and text past a size limit, with a clear
// error instead of building anything.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
  /// Deeper than anything the game writes or authors (the save nests 3 levels, templates 5).
  static constexpr int kDefaultMaxDepth = 64;
  /// Far above the largest table and the largest save a long career produces.
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  int maxDepth = kDefaultMaxDepth;
  size_t maxBytes = kDefaultMaxBytes;
};

class JsonReader {
 public:
  /// Empty when `text` is within `limits`, else why it is not ("nested deeper than 64 levels").
  /// Reads the text once, with no recursion.
  static std::string CheckLimits(std::string_view text, const JsonLimits& limits = {});

  /// The JSON value of `text`; nullopt, with the reason in `error`, when the text is past the
  /// limits or is not valid JSON. Never throws.
  template <class Json = nlohmann::json>
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {}) {
    std::string why = CheckLimits(text, limits);
    if (why.empty()) {
      Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!value.is_discarded()) return value;
      why = "not valid JSON" + SyntaxErrorAt(text);
    }
    if (error) *error = std::move(why);
    return std::nullopt;
  }

 private:
  /// " at byte N": where the first syntax error of `text` is, for the error line.
  static std::string SyntaxErrorAt(std::string_view text);
};

}  // namespace engine
