/*
 * Parses one JSON object in a single forward pass and can write it back out. Read walks the text
 * with one index, `at`, that the helpers share by reference and move past what they accept; the
 * first refusal ends the parse with false. Each member is parsed into a slot of members_ that
 * later reads reuse, and size_ says how many slots belong to the current object. Lookups and
 * WriteTo therefore stop at size_, not at the vector's end.
 */
#include "engine/core/FlatJsonObject.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/JsonNumberToken.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view text, size_t& at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
}

/// Reads `c` after any white space.
bool Expect(std::string_view text, size_t& at, char c) {
  // White space is consumed even when the character then fails to match, so `at` may move on a
  // false return.
  SkipSpace(text, at);
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Needs `at` within the text, as substr throws past the end. What follows the word is not looked
// at here: "truex" passes, and Read then refuses the x because it wants a comma or brace.
bool ExpectWord(std::string_view text, size_t& at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Three bytes are enough because `code` comes from four hex digits, at most 0xFFFF. For example
// 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// Integers beyond 2^53 may be rounded; a member that is not a number gives 0.
double FlatJsonObject::Member::AsDouble() const {
  switch (kind) {
    case Kind::Integer: return static_cast<double>(integer);
    case Kind::Unsigned: return static_cast<double>(unsignedInteger);
    case Kind::Float: return number;
    default: return 0;
  }
}

bool FlatJsonObject::Read(std::string_view text) {
  size_ = 0;
  if (text.size() > JsonLimits::kDefaultMaxBytes) return false;
  size_t at = 0;
  if (!Expect(text, at, '{')) return false;
  SkipSpace(text, at);
  if (at < text.size() && text[at] == '}') {
    ++at;
  } else {
    for (;;) {
      // Grows only when every slot is in use. It must happen before the reference below is taken,
      // since growth moves the members.
      if (size_ == members_.size()) members_.emplace_back();
      Member& member = members_[size_];
      if (!ReadMember(text, at, member)) return false;
      for (size_t i = 0; i < size_; ++i)
        if (members_[i].key == member.key) return false;  // the library keeps one of the two
      // Counted only once parsed and found unique, so the duplicate check above never compares the
      // member with itself.
      ++size_;
      SkipSpace(text, at);
      if (at < text.size() && text[at] == ',') {
        ++at;
        // The next turn demands a quoted key, which is what refuses a trailing comma as in
        // {"a":1,}.
        continue;
      }
      if (!Expect(text, at, '}')) return false;
      break;
    }
  }
  SkipSpace(text, at);
  if (at != text.size()) {
    size_ = 0;
    return false;
  }
  return true;
}

bool FlatJsonObject::ReadMember(std::string_view text, size_t& at, Member& member) {
  if (!Expect(text, at, '"') || !ReadString(text, at, member.key) || !Expect(text, at, ':')) return false;
  SkipSpace(text, at);
  return ReadValue(text, at, member);
}

// Starts just after the opening quote and ends past the closing one. Text that runs out first is
// refused.
bool FlatJsonObject::ReadString(std::string_view text, size_t& at, std::string& out) {
  out.clear();
  while (at < text.size()) {
    const char c = text[at++];
    // Checked on the unescaped result, once the whole string is gathered.
    if (c == '"') return IsWellFormedUtf8(out);
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and non-ASCII
    // text would be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at >= text.size()) return false;
    switch (text[at++]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        if (text.size() - at < 4) return false;
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
          const int d = HexDigit(text[at++]);
          if (d < 0) return false;
          code = code * 16 + static_cast<unsigned>(d);
        }
        if (code >= 0xD800 && code <= 0xDFFF) return false;  // surrogate pairs are the library's
        AppendUtf8(out, code);
        break;
      }
      default: return false;
    }
  }
  return false;
}

// Expects `at` on the value's first character, as ReadMember leaves it. Only the field that `kind`
// names is set; the others may still hold values from an earlier read of this slot.
bool FlatJsonObject::ReadValue(std::string_view text, size_t& at, Member& member) {
  if (at >= text.size()) return false;
  switch (text[at]) {
    case '"':
      ++at;
      member.kind = Kind::String;
      return ReadString(text, at, member.text);
    case '{':
      ++at;
      member.kind = Kind::EmptyObject;
      // Expect skips white space, so "{ }" counts as empty; anything else inside refuses the whole
      // text.
      return Expect(text, at, '}');
    case '[':
      ++at;
      member.kind = Kind::EmptyArray;
      return Expect(text, at, ']');
    case 't':
      member.kind = Kind::Bool;
      member.boolean = true;
      return ExpectWord(text, at, "true");
    case 'f':
      member.kind = Kind::Bool;
      member.boolean = false;
      return ExpectWord(text, at, "false");
    case 'n':
      member.kind = Kind::Null;
      return ExpectWord(text, at, "null");
    default:
      return ReadNumber(text, at, member);
  }
}

bool FlatJsonObject::ReadNumber(std::string_view text, size_t& at, Member& member) {
  const size_t start = at;
  bool integral = true;
  if (!ScanJsonNumber(text, at, integral)) return false;
  const char* first = text.data() + start;
  const char* last = text.data() + at;
  // As the library does: an integer that fits is an integer (unsigned unless negative), any
  // other number a double.
  if (integral) {
    // So 5 becomes Unsigned and -5 Integer. 18446744073709551616, one above the unsigned maximum,
    // fails the conversion and falls through to the double below.
    if (*first == '-') {
      if (auto r = std::from_chars(first, last, member.integer); r.ec == std::errc() && r.ptr == last) {
        member.kind = Kind::Integer;
        return true;
      }
    } else if (auto r = std::from_chars(first, last, member.unsignedInteger); r.ec == std::errc() && r.ptr == last) {
      member.kind = Kind::Unsigned;
      return true;
    }
  }
  auto r = std::from_chars(first, last, member.number);
  // Out of range either way (the library refuses an overflow, and reads an underflow its own
  // way): left to the library.
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(member.number)) return false;
  member.kind = Kind::Float;
  return true;
}

// The pointer holds until the next Read, which overwrites the slots and may move them.
const FlatJsonObject::Member* FlatJsonObject::Find(std::string_view key) const {
  for (size_t i = 0; i < size_; ++i)
    if (members_[i].key == key) return &members_[i];
  return nullptr;
}

const std::string* FlatJsonObject::FindString(std::string_view key) const {
  const Member* m = Find(key);
  return m && m->kind == Kind::String ? &m->text : nullptr;
}

void FlatJsonObject::CopyString(std::string_view key, std::string& field) const {
  if (const std::string* text = FindString(key))
    field = *text;
  else
    field.clear();
}

void FlatJsonObject::WriteTo(JsonWriter& writer) const {
  writer.BeginObject();
  for (size_t i = 0; i < size_; ++i) {
    const Member& m = members_[i];
    writer.Key(m.key);
    switch (m.kind) {
      case Kind::String: writer.String(m.text); break;
      case Kind::Integer: writer.Integer(m.integer); break;
      case Kind::Unsigned: writer.Unsigned(m.unsignedInteger); break;
      case Kind::Float: writer.Number(m.number); break;
      case Kind::Bool: writer.Bool(m.boolean); break;
      case Kind::Null: writer.Null(); break;
      case Kind::EmptyObject: writer.BeginObject().EndObject(); break;
      case Kind::EmptyArray: writer.BeginArray().EndArray(); break;
    }
  }
  writer.EndObject();
}

}  // namespace engine
