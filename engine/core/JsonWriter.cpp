/*
 * Builds JSON text by appending to one string, with no tree in between. Each value or key first
 * passes through BeforeValue, which decides on a comma from two pieces of state: a flag per
 * nesting level that says an item was written there, and afterKey_, set between a key and its
 * value. Open and Close move between the levels, and strings go through Escaped, which checks
 * their UTF-8 first. Clear comes before each new text.
 */
#include "engine/core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

bool IsWellFormedUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int follow;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
      follow = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      follow = 2;
      // The second byte's range is narrowed for four lead bytes: E0 and F0 would otherwise admit
      // overlong forms, ED the surrogates from U+D800, and F4 values past U+10FFFF.
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      follow = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The sequence must fit whole: E2 82 at the end leaves 2 bytes where follow is 2, so it fails
    // before the loop reads past the text.
    if (s.size() - i <= static_cast<size_t>(follow)) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    i += static_cast<size_t>(follow) + 1;
  }
  return true;
}

void JsonWriter::Clear() {
  text_.clear();
  depth_ = 0;
  afterKey_ = false;
  // Only the outermost flag needs a reset, since Open clears the flag of each deeper level on
  // entry.
  hasItem_[0] = false;
}

void JsonWriter::BeforeValue() {
  // The key has already placed the comma for its member, so {"a":1,"b":2} gets one before "b" and
  // none before 2.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasItem_[static_cast<size_t>(depth_)]) text_ += ',';
  hasItem_[static_cast<size_t>(depth_)] = true;
}

void JsonWriter::Open(char bracket) {
  // Must run before depth_ changes, because the comma belongs to the enclosing level.
  BeforeValue();
  assert(depth_ + 1 < kMaxDepth && "JSON nested deeper than the writer keeps");
  ++depth_;
  hasItem_[static_cast<size_t>(depth_)] = false;
  text_ += bracket;
}

void JsonWriter::Close(char bracket) {
  assert(depth_ > 0 && "a JSON object or list closed that was not open");
  --depth_;
  text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
  Open('{');
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  Close('}');
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  Open('[');
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  Close(']');
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Escaped(key);
  text_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  Escaped(value);
  return *this;
}

void JsonWriter::Escaped(std::string_view value) {
  if (!IsWellFormedUtf8(value)) {
    // Rare, and mended by the library's own rules, so the text stays what it always was.
    text_ += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  text_ += '"';
  for (char c : value) {
    switch (c) {
      case '\b': text_ += "\\b"; break;
      case '\t': text_ += "\\t"; break;
      case '\n': text_ += "\\n"; break;
      case '\f': text_ += "\\f"; break;
      case '\r': text_ += "\\r"; break;
      case '"': text_ += "\\\""; break;
      case '\\': text_ += "\\\\"; break;
      default:
        if (static_cast<unsigned char>(c) <= 0x1F) {
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          text_ += escape;
        } else {
          text_ += c;
        }
    }
  }
  text_ += '"';
}

JsonWriter& JsonWriter::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    text_ += "null";
    return *this;
  }
  // The library's own shortest form ("0.5", "2.0", "1e-05"), so numbers read as they always did.
  std::array<char, 64> digits;
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  text_.append(digits.data(), end);
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  // Room for the longest value, 19 digits and a sign, so the conversion cannot run out of space.
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 3> digits;
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text_.append(digits.data(), result.ptr);
  return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
  BeforeValue();
  std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 2> digits;
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  text_.append(digits.data(), result.ptr);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::LineEnd() {
  assert(depth_ == 0 && "a line ended inside a JSON value");
  text_ += '\n';
  return *this;
}

}  // namespace engine
