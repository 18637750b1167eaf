/*
 * Refuses oversized or deeply nested JSON text and locates syntax errors. Parse runs CheckLimits
 * first, so the parser only sees text within the limits. SyntaxErrorAt parses the text a second
 * time, and only after the first parse has failed.
 */
#include "engine/core/JsonReader.h"

#include <fmt/format.h>

namespace engine {

std::string JsonReader::CheckLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return fmt::format("{} bytes, more than the {} a JSON text may hold", text.size(), limits.maxBytes);
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  // Brackets count only outside strings, so the scan follows quotes and escapes: in "a\"[" the
  // escaped quote does not close the string and the bracket is skipped.
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With maxDepth 64, the 64th open bracket passes and the 65th is refused. Siblings do not
        // add up: [[],[]] reaches depth 2.
        if (++depth > limits.maxDepth) return fmt::format("nested deeper than {} levels", limits.maxDepth);
        break;
      case ']':
      case '}':
        --depth;  // unbalanced text is left to the parser to refuse
        break;
      default: break;
    }
  }
  return {};
}

std::string JsonReader::SyntaxErrorAt(std::string_view text) {
  // The non-throwing parse keeps no message; a sax parser that only records the first error does.
  struct FirstError : nlohmann::json_sax<nlohmann::json> {
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, so the message keeps the first error's position.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
      message = fmt::format(" at byte {}", position);
      return false;
    }
  } sax;
  nlohmann::json::sax_parse(text, &sax);
  return sax.message;
}

}  // namespace engine
