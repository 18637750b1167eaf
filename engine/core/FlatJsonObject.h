#pragma once
// FlatJsonObject: a JSON object of plain members (strings, numbers, true, false, null, and empty
// objects or lists) read into storage it keeps, for messages read again and again (a plugin's
// answers): once its storage has grown to the largest message, reading one allocates nothing.
// It reads what the JSON library reads, the same way; text of another shape (a nested member
// that is not empty, a key given twice, an escaped surrogate, a number out of range, text that
// is not JSON) it refuses, and the caller leaves that text to the JSON library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter;

class FlatJsonObject {
 public:
  enum class Kind { String, Integer, Unsigned, Float, Bool, Null, EmptyObject, EmptyArray };
  struct Member {
    std::string key;
    Kind kind = Kind::Null;
    std::string text;  ///< a String's text, unescaped
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0;
    bool boolean = false;

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float; }
    /// Any number as a double, as the JSON library gives it.
    double AsDouble() const;
  };

  /// Reads `text` in place of what was read before; false when it is not such an object.
  bool Read(std::string_view text);

  /// The member named `key`; null when there is none.
  const Member* Find(std::string_view key) const;
  /// A String member's text; null when `key` is absent or not a string.
  const std::string* FindString(std::string_view key) const;
  /// Sets `field` to the text of the String member `key`, or empties it (its buffer kept).
  void CopyString(std::string_view key, std::string& field) const;
  size_t size() const { return size_; }
  const Member& operator[](size_t i) const { return members_[i]; }

  /// Writes the object back as the JSON library writes the same object.
  void WriteTo(JsonWriter& writer) const;

 private:
  bool ReadMember(std::string_view text, size_t& at, Member& member);
  bool ReadString(std::string_view text, size_t& at, std::string& out);
  bool ReadValue(std::string_view text, size_t& at, Member& member);
  bool ReadNumber(std::string_view text, size_t& at, Member& member);

  std::vector<Member> members_;
  size_t size_ = 0;
};

}  // namespace engine
