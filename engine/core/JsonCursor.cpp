/*
 * Reads JSON text front to back in one pass, handing each value to the caller and building no
 * tree. The reading calls share a position, a nesting depth and a refusal flag: they skip
 * whitespace, check what stands at the position and move past it. The first thing that does not
 * fit sets the flag, and every later read fails. A caller opens a container, reads one value after
 * each true from the next-member or next-element call, and uses ok() after the false to tell the
 * container's end from a refusal.
 */
#include "engine/core/JsonCursor.h"
#include "engine/core/JsonNumberToken.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The depth the cursor's bit set of empty containers can follow.
constexpr int kTrackedDepth = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The whole token through from_chars; false past the value's range.
template <class Value>
bool FromChars(std::string_view token, Value& out) {
  // from_chars stops at the first character it cannot use, so the end pointer is compared as well:
  // a token counts only when all of it was read.
  const std::from_chars_result parsed = std::from_chars(token.data(), token.data() + token.size(), out);
  return parsed.ec == std::errc() && parsed.ptr == token.data() + token.size();
}

/// A number token as a double, correctly rounded as the JSON library's strtod rounds it; false
/// past a double's range.
bool ReadDouble(std::string_view token, double& out) {
#if defined(__cpp_lib_to_chars)
  return FromChars(token, out);  // from_chars: the same rounding, blind to the locale
#else
  // A standard library without a floating-point from_chars (the browser's): strtod, the token's
  // '.' written as the C library's decimal point, as the JSON library itself does.
  constexpr size_t kShortToken = 64;
  // A token of up to 63 characters fits here with its terminator; a longer one goes to the string.
  // The copy is needed because strtod wants a zero at the end, which a view does not promise.
  char shortBuffer[kShortToken];
  std::string longBuffer;
  char* text = shortBuffer;
  if (token.size() >= kShortToken) {
    longBuffer.resize(token.size() + 1);
    text = longBuffer.data();
  }
  token.copy(text, token.size());
  text[token.size()] = '\0';
  const char point = *std::localeconv()->decimal_point;
  if (point != '.') std::replace(text, text + token.size(), '.', point);
  char* end = nullptr;
  // strtod does not clear errno on success, so an ERANGE left by an earlier call would make a good
  // number look out of range.
  errno = 0;
  out = std::strtod(text, &end);
  return end == text + token.size() && errno != ERANGE;
#endif
}

}  // namespace

double JsonCursor::Number::AsDouble() const {
  switch (kind) {
    case Kind::Unsigned: return static_cast<double>(u);
    case Kind::Signed: return static_cast<double>(i);
    case Kind::Float: return f;
  }
  return f;
}

// empty_ holds one bit per open container, so a limit above 64 is cut to 64. Text over the byte
// limit is refused here, before any of it is read.
JsonCursor::JsonCursor(std::string_view text, const JsonLimits& limits)
    : text_(text), maxDepth_(std::min(limits.maxDepth, kTrackedDepth)) {
  if (text.size() > limits.maxBytes) refused_ = true;
}

bool JsonCursor::Refuse() {
  refused_ = true;
  return false;
}

void JsonCursor::SkipSpace() {
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
    ++at_;
  }
}

char JsonCursor::Peek() {
  if (refused_) return '\0';
  SkipSpace();
  return at_ < text_.size() ? text_[at_] : '\0';
}

bool JsonCursor::Expect(char c) {
  if (Peek() != c) return Refuse();
  ++at_;
  return true;
}

// The depth is tested before the shift, which therefore stays at 63 or less. With a limit of 2,
// the third bracket of [[[ is refused.
bool JsonCursor::Open(char bracket) {
  if (!Expect(bracket)) return false;
  if (depth_ >= maxDepth_) return Refuse();
  empty_ |= std::uint64_t{1} << depth_;
  ++depth_;
  return true;
}

// Expects the closing bracket at the position, where Peek has just found it. The false travels up
// as the end of the container, with ok() still true.
bool JsonCursor::Close() {
  ++at_;
  --depth_;
  return false;
}

bool JsonCursor::BeginObject() { return Open('{'); }
bool JsonCursor::BeginArray() { return Open('['); }

// For [1,2] the first call finds the bit set, clears it and returns true with no comma read; the
// second reads the comma; the third finds the bracket and closes. In [1,] the call after 1 still
// returns true, and the value read that follows refuses the bracket.
bool JsonCursor::Advance(char close) {
  const char c = Peek();
  if (refused_ || depth_ == 0) return Refuse();
  if (c == close) return Close();
  // depth_ is 1 inside the outermost container, whose bit is bit 0. The depth test above keeps the
  // shift from being negative.
  const std::uint64_t bit = std::uint64_t{1} << (depth_ - 1);
  if (empty_ & bit) {
    empty_ &= ~bit;
    return true;
  }
  return Expect(',');
}

bool JsonCursor::NextElement() { return Advance(']'); }

bool JsonCursor::NextMember(std::string_view& key) { return Advance('}') && String(key) && Expect(':'); }

// The first loop finds the closing quote and checks the escapes. Without escapes the view points
// into the text itself; otherwise a second loop fills the shared buffer, which the next escaped
// string overwrites, so a key must be copied to outlive it.
bool JsonCursor::String(std::string_view& out) {
  if (!Expect('"')) return false;
  const size_t start = at_;
  bool escaped = false;
  for (; at_ < text_.size(); ++at_) {
    const char c = text_[at_];
    if (c == '"') break;
    if (c == '\\') {
      escaped = true;
      ++at_;
      if (at_ == text_.size()) return Refuse();
      const char e = text_[at_];
      if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't')
        return Refuse();
      continue;
    }
    // Control characters are not JSON; other bytes are left to the full reader's UTF-8 check.
    if (c < 0x20 || c > 0x7e) return Refuse();
  }
  if (at_ == text_.size()) return Refuse();
  const std::string_view raw = text_.substr(start, at_ - start);
  ++at_;  // the closing quote
  if (!escaped) {
    out = raw;
    return true;
  }
  unescaped_.clear();
  for (size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] != '\\') {
      unescaped_ += raw[k];
      continue;
    }
    // The step past the backslash stays inside raw, because the first loop accepted a backslash
    // only with a simple escape character after it.
    switch (raw[++k]) {
      case 'b': unescaped_ += '\b'; break;
      case 'f': unescaped_ += '\f'; break;
      case 'n': unescaped_ += '\n'; break;
      case 'r': unescaped_ += '\r'; break;
      case 't': unescaped_ += '\t'; break;
      default: unescaped_ += raw[k]; break;  // " \ /
    }
  }
  out = unescaped_;
  return true;
}

// The token's form picks the type: 12 is unsigned, -12 signed, 1e3 a double. 18446744073709551616,
// one past the largest unsigned value, is refused and not rounded to a double. The position moves
// only on success.
bool JsonCursor::ReadNumber(Number& out) {
  const char first = Peek();
  if (first != '-' && !IsDigit(first)) return Refuse();
  const size_t start = at_;
  size_t k = at_;
  bool integer = true;
  if (!ScanJsonNumber(text_, k, integer)) return Refuse();
  const std::string_view token = text_.substr(start, k - start);
  bool read = false;
  if (!integer) {
    out.kind = Number::Kind::Float;
    read = ReadDouble(token, out.f);
  } else if (first == '-') {
    out.kind = Number::Kind::Signed;
    read = FromChars(token, out.i);
  } else {
    out.kind = Number::Kind::Unsigned;
    read = FromChars(token, out.u);
  }
  // A number out of range is the full reader's to judge.
  if (!read) return Refuse();
  at_ = k;
  return true;
}

// Looks only at the word's own length. In truex the word is accepted, and the x is refused by
// whichever call next expects a comma, a bracket or the end.
bool JsonCursor::Literal(std::string_view word) {
  if (refused_ || text_.substr(at_, word.size()) != word) return Refuse();
  at_ += word.size();
  return true;
}

bool JsonCursor::Bool(bool& out) {
  const char c = Peek();
  out = c == 't';
  return Literal(out ? "true" : "false");
}

bool JsonCursor::Null() {
  // Called for its side effect of skipping whitespace, since Literal compares at the exact
  // position.
  Peek();
  return Literal("null");
}

// Calls itself for nested values, no deeper than maxDepth_ because Open refuses beyond that.
// Skipped values pass the same checks as read ones. The loops end alike on a closing bracket and
// on a refusal, hence ok() for the result.
bool JsonCursor::Skip() {
  std::string_view ignored;
  Number number;
  bool flag = false;
  switch (Peek()) {
    case '{':
      if (!BeginObject()) return false;
      while (NextMember(ignored))
        if (!Skip()) return false;
      return ok();
    case '[':
      if (!BeginArray()) return false;
      while (NextElement())
        if (!Skip()) return false;
      return ok();
    case '"': return String(ignored);
    case 't':
    case 'f': return Bool(flag);
    case 'n': return Null();
    default: return ReadNumber(number);
  }
}

bool JsonCursor::End() {
  if (refused_ || depth_ != 0) return Refuse();
  SkipSpace();
  return at_ == text_.size() || Refuse();
}

}  // namespace engine
