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
#include <vector>

#include "engine/core/JsonCursor.h"
#include "engine/core/JsonLimits.h"

namespace engine {

class JsonReader {
 public:
  /// Empty when `text` is within `limits`, else why it is not ("nested deeper than 64 levels").
  /// Reads the text once, with no recursion.
  static std::string CheckLimits(std::string_view text, const JsonLimits& limits = {});

  /// The JSON value of `text`; nullopt, with the reason in `error`, when the text is past the
  /// limits or is not valid JSON. Never throws.
  template <class Json = nlohmann::json>
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, const JsonLimits& limits = {}) {
    // Plain text (the content, the game's own files) is built straight from a cursor; what the
    // cursor refuses, the library reads, and judges, as before.
    JsonCursor cursor(text, limits);
    Json plain;
    if (BuildPlain(cursor, plain) && cursor.End()) return plain;
    std::string why = CheckLimits(text, limits);
    if (why.empty()) {
      Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!value.is_discarded()) return value;
      why = "not valid JSON" + SyntaxErrorAt(text);
    }
    if (error) *error = std::move(why);
    return std::nullopt;
  }

  /// What a salvaging read had to mend, one line per place ("number out of range at byte 12").
  using SalvageNotes = std::vector<std::string>;
  /// Every value the salvaging read could not keep reads as this string instead, so a reader
  /// expecting a number, a list or a record sees a value of the wrong kind.
  static constexpr const char* kUnreadable = "(unreadable)";

  /// Like Parse, for text whose every readable part must be kept (the save): a number past the
  /// range of a double or a value nested past the depth limit becomes kUnreadable, a byte that
  /// is not UTF-8 inside a string becomes U+FFFD, and of a key repeated in one object the first
  /// value is kept. Each mend is noted. Text that is not JSON even so is refused as by Parse.
  template <class Json = nlohmann::json>
  static std::optional<Json> ParseSalvaging(std::string_view text, SalvageNotes* notes, std::string* error = nullptr,
                                            const JsonLimits& limits = {}) {
    if (text.size() > limits.maxBytes) return Parse<Json>(text, error, limits);
    std::string mended = Salvage(text, limits.maxDepth, notes);
    return Parse<Json>(mended, error, limits);
  }

  /// The value at the cursor as the library would build it: objects by key (a repeated key
  /// keeps its last value), non-negative integers unsigned, negative ones signed, other numbers
  /// as doubles. False when the cursor refused the text.
  template <class Json>
  static bool BuildPlain(JsonCursor& c, Json& out) {
    switch (c.Peek()) {
      case '{': {
        out = Json::object();
        if (!c.BeginObject()) return false;
        std::string_view key;
        while (c.NextMember(key))
          if (!BuildPlain(c, out[std::string(key)])) return false;
        return c.ok();
      }
      case '[': {
        out = Json::array();
        if (!c.BeginArray()) return false;
        while (c.NextElement())
          if (!BuildPlain(c, out.emplace_back())) return false;
        return c.ok();
      }
      case '"': {
        std::string_view text;
        if (!c.String(text)) return false;
        out = std::string(text);
        return true;
      }
      case 't':
      case 'f': {
        bool value = false;
        if (!c.Bool(value)) return false;
        out = value;
        return true;
      }
      case 'n': out = nullptr; return c.Null();
      default: {
        JsonCursor::Number n;
        if (!c.ReadNumber(n)) return false;
        switch (n.kind) {
          case JsonCursor::Number::Kind::Unsigned: out = n.u; break;
          case JsonCursor::Number::Kind::Signed: out = n.i; break;
          case JsonCursor::Number::Kind::Float: out = n.f; break;
        }
        return true;
      }
    }
  }

 private:
  /// The text with every unreadable part replaced (see ParseSalvaging); one flat pass.
  static std::string Salvage(std::string_view text, int maxDepth, SalvageNotes* notes);
  /// " at byte N": where the first syntax error of `text` is, for the error line.
  static std::string SyntaxErrorAt(std::string_view text);
};

}  // namespace engine
