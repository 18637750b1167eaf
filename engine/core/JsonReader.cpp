/*
 * Examines and mends JSON text around the library's parser, using flat scans in place of recursion
 * for limits and repairs. The limit check measures size and nesting before the library builds
 * anything. The salvaging pass runs earlier still, on text that must be kept, and its output then
 * goes through the ordinary parse with the same limits. When that parse fails, a second one finds
 * the position of the error. No state is kept between calls.
 */
#include "engine/core/JsonReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace engine {

namespace {

/// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when the byte there starts none.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the end of
  // the text yields 0.
  auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
  unsigned c = at(i);
  if (c < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte's range is narrower after some lead bytes: E0 would otherwise allow overlong
    // forms and ED the surrogates. ED A0 80, which would be U+D800, gives 0.
    unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
    unsigned hi = c == 0xED ? 0x9F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // F0 needs 90 or more to rule out overlong forms, and F4 needs 8F or less to stay within
    // U+10FFFF.
    unsigned lo = c == 0xF0 ? 0x90 : 0x80;
    unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  }
  return 0;
}

/// Index just past the string whose opening quote is at `i` (or the text's end when unclosed).
size_t SkipString(std::string_view s, size_t i) {
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\') {
      // The character after a backslash is stepped over, so an escaped quote does not end the
      // string.
      ++i;
    } else if (s[i] == '"') {
      return i + 1;
    }
  }
  return s.size();
}

/// Index just past the container whose opening bracket is at `i` (or the text's end).
size_t SkipContainer(std::string_view s, size_t i) {
  // Both kinds of bracket share one count, and strings are jumped over whole so that brackets
  // inside them do not change it.
  int depth = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      i = SkipString(s, i);
      continue;
    }
    if (c == '[' || c == '{') ++depth;
    if ((c == ']' || c == '}') && --depth == 0) return i + 1;
    ++i;
  }
  return s.size();
}

// Wider than the JSON grammar on purpose of the caller's scan: 1-2 is taken as one token and
// copied as it stands, for the parser to refuse.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

// Copies the text to out piece by piece, replacing only what needs mending, so text with nothing
// to mend comes out unchanged. Structural errors are copied too and left to the parser. Byte
// positions in the notes refer to the original text, not to the mended one.
std::string JsonReader::Salvage(std::string_view text, int maxDepth, SalvageNotes* notes) {
  // One open container. expectKey is true after an object's opening brace or comma, and tells a
  // key from a string value. keys holds each key as written to out, quotes included.
  struct Level {
    bool object = false;
    bool expectKey = false;
    std::set<std::string, std::less<>> keys;
  };
  std::vector<Level> open;
  std::string out;
  out.reserve(text.size());
  const std::string unreadable = fmt::format("\"{}\"", kUnreadable);
  auto note = [&](std::string line) {
    if (notes) notes->push_back(std::move(line));
  };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') {
      size_t start = i;
      std::string value = "\"";
      size_t end = SkipString(text, i);
      // end lies past the closing quote, so the loop copies that quote as well. Escapes are copied
      // as pairs, undecoded.
      for (size_t k = i + 1; k < end; ++k) {
        if (text[k] == '\\') {
          value.append(text.substr(k, 2));
          ++k;
          continue;
        }
        size_t n = Utf8SequenceLength(text, k);
        if (n == 0) {
          note(fmt::format("a byte that is not UTF-8 at byte {}", k));
          // Each bad byte becomes the three bytes of U+FFFD, and the scan resumes at the very next
          // byte.
          value += "\xEF\xBF\xBD";
          continue;
        }
        value.append(text.substr(k, n));
        k += n - 1;
      }
      i = end;
      if (!open.empty() && open.back().object && open.back().expectKey) {
        open.back().expectKey = false;
        // Of a repeated key the first value counts: the later one is renamed out of the way.
        if (!open.back().keys.insert(value).second) {
          note(fmt::format("the key {} at byte {} is repeated; its first value is kept", value, start));
          // The closing quote is dropped here and put back by the format below. A second "a"
          // becomes "a (repeated 2)"; a third finds that name taken and becomes "a (repeated 3)".
          // Without the new name the parser would keep the last value.
          std::string unquoted = value.substr(0, value.size() - 1);
          std::string renamed;
          for (int n = 2; !open.back().keys.insert(renamed = fmt::format("{} (repeated {})\"", unquoted, n)).second;)
            ++n;
          value = std::move(renamed);
        }
      }
      out += value;
      continue;
    }
    if (c == '{' || c == '[') {
      // With a limit of 2, [[[1]]] becomes [["(unreadable)"]]: the third bracket finds two levels
      // open, and its whole container is skipped without being pushed.
      if (static_cast<int>(open.size()) >= maxDepth) {
        note(fmt::format("a value nested deeper than {} levels at byte {}", maxDepth, i));
        i = SkipContainer(text, i);
        out += unreadable;
        continue;
      }
      open.push_back({c == '{', c == '{', {}});
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      if (!open.empty() && open.back().object) open.back().expectKey = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      std::string token(text.substr(i, end - i));
      // strtod returns infinity for a number such as 1e999. One too small for a double comes back
      // finite and is kept, with its original digits.
      if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
        note(fmt::format("a number out of range at byte {}", i));
        out += unreadable;
      } else {
        out += token;
      }
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string JsonReader::CheckLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return fmt::format("{} bytes, more than the {} a JSON text may hold", text.size(), limits.maxBytes);
  int depth = 0;
  bool inString = false;
  bool escaped = false;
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
    // The leading space lets the caller append this to its own message, as in "not valid JSON at
    // byte 7". Returning false stops the parse, so the first error is the one recorded.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
      message = fmt::format(" at byte {}", position);
      return false;
    }
  } sax;
  // The result is not needed: message stays empty unless parse_error was called.
  nlohmann::json::sax_parse(text, &sax);
  return sax.message;
}

}  // namespace engine
