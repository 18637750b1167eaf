#pragma once
// JsonWriter: writes compact JSON text into storage it keeps, for texts made again and again (an
// analytics line, a plugin's message): once its buffer has grown to the longest text, writing
// one allocates nothing. The text is byte for byte what the JSON library's compact dump gives
// for the same values, with text that is not UTF-8 mended the same way.
//
//   writer.Clear();
//   writer.BeginObject().Key("event").String(name).Key("value").Number(0.5).EndObject();
//   file.Append(writer.text());

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF): the text the JSON
/// library reads, and writes unchanged.
bool IsWellFormedUtf8(std::string_view text);

class JsonWriter {
 public:
  /// Objects and lists nested deeper than this are a fault of the caller.
  static constexpr int kMaxDepth = 8;

  /// Starts a new text, keeping the storage.
  void Clear();

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  /// The key of the next member of the object being written.
  JsonWriter& Key(std::string_view key);

  JsonWriter& String(std::string_view value);
  /// A number that is not finite is written as null, as the JSON library writes it.
  JsonWriter& Number(double value);
  JsonWriter& Integer(std::int64_t value);
  JsonWriter& Unsigned(std::uint64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  /// A line end after a whole value, for a file of JSON lines.
  JsonWriter& LineEnd();

  const std::string& text() const { return text_; }

 private:
  /// The comma before a member or an element that is not the first.
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void Escaped(std::string_view value);

  std::string text_;
  std::array<bool, kMaxDepth> hasItem_{};
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace engine
