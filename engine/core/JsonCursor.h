#pragma once
// JsonCursor: a forward reader of JSON text for the readers that know the shape of what they
// read (a vector sprite, a skeleton) and want its values without building a tree first. It reads
// the plain JSON the content tools write and refuses everything else: a string with an escape
// other than the simple ones, a \u escape or a byte outside printable ASCII, a number the tree's
// integers cannot hold, nesting past the reader's depth limit. A refused text is still valid or
// invalid JSON exactly as before: the caller reads it again through JsonReader, which gives the
// value, or the reason the text is refused, as it always has.
//
// Every call returns false once the cursor has refused the text (see ok()); NextMember and
// NextElement also return false, with ok() still true, at the end of their container.
//
//   JsonCursor c(text);
//   std::string_view key;
//   if (!c.BeginObject()) return false;
//   while (c.NextMember(key)) { if (key == "size") ... else return false; }
//   return c.ok() && c.End();

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/JsonLimits.h"

namespace engine {

class JsonCursor {
 public:
  /// A number as the JSON tree holds it: an integer token (no fraction, no exponent) as an
  /// unsigned or signed 64-bit integer, anything else as a double.
  struct Number {
    enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0;
    /// The value as the tree's get<double>() gives it.
    double AsDouble() const;
  };

  explicit JsonCursor(std::string_view text, const JsonLimits& limits = {});

  /// False once the text has been refused.
  bool ok() const { return !refused_; }

  /// What the next value is, without reading it: '{', '[', '"', a digit or '-' for a number,
  /// 't', 'f', 'n' for the literals; '\0' at the end of the text or once refused.
  char Peek();

  bool BeginObject();
  /// The next member's key, its ':' read; false at the object's '}' (read) or on refusal.
  bool NextMember(std::string_view& key);
  bool BeginArray();
  /// True when the array has another element (its ',' read); false at ']' (read) or on refusal.
  bool NextElement();

  /// A string with no escapes other than \" \\ \/ \b \f \n \r \t. The view stays valid until
  /// the next call; a string that had escapes is unescaped into the cursor's own buffer.
  bool String(std::string_view& out);
  bool ReadNumber(Number& out);
  bool Bool(bool& out);
  bool Null();
  /// Reads past the next value of any kind.
  bool Skip();
  /// True when only whitespace is left after the value read.
  bool End();

  /// Refuses the text from here on; returns false, for `return c.Refuse();` in a reader.
  bool Refuse();

 private:
  void SkipSpace();
  bool Expect(char c);
  bool Literal(std::string_view word);
  bool Open(char bracket);
  /// Reads the `close` bracket of the open container (false), or the ',' before its next
  /// value (true; none before the first).
  bool Advance(char close);
  /// Leaves the container whose closing bracket is next; false.
  bool Close();

  std::string_view text_;
  size_t at_ = 0;
  bool refused_ = false;
  int maxDepth_;
  int depth_ = 0;
  /// Bit d is set while the container at depth d has had no member or element yet.
  std::uint64_t empty_ = 0;
  std::string unescaped_;
};

}  // namespace engine
