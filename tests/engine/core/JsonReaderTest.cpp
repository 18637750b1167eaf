/*
 * Checks the two ways of reading JSON text into a library value. Parse is strict: a text that is
 * too deep, too long or malformed gives no value and an error that says why. ParseSalvaging mends
 * what it can, by replacing an unreadable value or byte and renaming a repeated key, and leaves a
 * note for each kind of mending tried here; broken grammar it still refuses. Both tables use an
 * empty string to mean that no error or no note is expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonReader.h"

namespace engine::test {
namespace {

// Nested(3) gives "[[[]]]", so depth is the number of levels open at the innermost point.
std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReader, RefusesTextPastItsLimitsWithAClearErrorAndReadsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  ///< empty: the text reads
  };
  // The 1000 brackets in a string are followed by an escaped quote and one more bracket, so the
  // depth count has to step over escapes to know where the string ends. The size case is two bytes
  // over the limit, because of its quotes. The truncated text is 10 bytes long and its error names
  // byte 11, just past the end, as these errors count from one.
  const Case cases[] = {
      {"64 levels", Nested(64), ""},
      {"65 levels", Nested(65), "nested deeper than 64 levels"},
      {"a million levels", Nested(1000000), "nested deeper than 64 levels"},
      {"unclosed million levels", std::string(1000000, '{'), "nested deeper than 64 levels"},
      {"brackets inside strings do not nest", "[\"" + std::string(1000, '[') + "\\\"[\"]", ""},
      {"past the size limit", "\"" + std::string(JsonLimits::kDefaultMaxBytes, 'x') + "\"", "bytes, more than"},
      {"truncated", "{\"gold\": 1", "not valid JSON at byte 11"},
      {"empty", "", "not valid JSON at byte 1"},
      {"invalid UTF-8", "\"\xff\"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<nlohmann::json> j = JsonReader::Parse(c.text, &error);
    if (*c.error == '\0') {
      EXPECT_TRUE(j.has_value()) << c.name << ": " << error;
    } else {
      EXPECT_FALSE(j.has_value()) << c.name;
      // Only a part of the message is looked for, so its other words may change.
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(JsonReader, TakesTheLimitsItIsGiven) {
  // Each text below tests one limit: "[[1]]" has 2 levels and 5 bytes and passes, "[[[1]]]" fits
  // in 8 bytes but has 3 levels, and "[1,2,3,4,5]" has one level but 11 bytes.
  JsonLimits tight{.maxDepth = 2, .maxBytes = 8};
  EXPECT_TRUE(JsonReader::Parse("[[1]]", nullptr, tight));
  EXPECT_FALSE(JsonReader::Parse("[[[1]]]", nullptr, tight));
  EXPECT_FALSE(JsonReader::Parse("[1,2,3,4,5]", nullptr, tight));
  // The ordered type keeps "b" first as written; the default one sorts its keys and would begin
  // with "a".
  EXPECT_TRUE(JsonReader::Parse<nlohmann::ordered_json>(R"({"b": 1, "a": 2})")->begin().key() == "b");
}

TEST(JsonReader, ASalvagingReadKeepsEveryReadablePartAndNotesWhatItMended) {
  struct Case {
    const char* name;
    std::string text;
    std::string read;  ///< the value read, dumped; empty: refused
    const char* note;  ///< in the first note the read leaves; empty: no note
  };
  // What a lost value is replaced with, in its dumped form, quotes included.
  const std::string u = "\"(unreadable)\"";
  // Byte positions in the notes count from zero: in the first damaged text 1e400 starts at byte 9,
  // and the 65th bracket is byte 64. Only the part that can't be read is lost, so 65 levels keep
  // their outer 64 around the replacement. Each bad byte gets a replacement character of its own,
  // hence two for the cut-off sequence. A repeated key keeps its value under a new name, and keys
  // are compared only within one object.
  const Case cases[] = {
      {"clean text", R"({"a": 1, "b": [true, "x"]})", R"({"a":1,"b":[true,"x"]})", ""},
      {"a number past a double", R"({"gold": 1e400, "level": 7})", "{\"gold\":" + u + ",\"level\":7}",
       "a number out of range at byte 9"},
      {"a negative number past a double", R"([-1e400])", "[" + u + "]", "out of range"},
      {"a 400-digit integer", "[" + std::string(400, '9') + "]", "[" + u + "]", "out of range"},
      {"a value nested 65 deep", Nested(65), std::string(64, '[') + u + std::string(64, ']'),
       "nested deeper than 64 levels at byte 64"},
      {"brackets in a string of a too deep value", std::string(65, '[') + "\"]]]\"]" + std::string(64, ']'),
       std::string(64, '[') + u + std::string(64, ']'), "nested deeper"},
      {"a key with a byte that is not UTF-8", "{\"g\xffld\": 1, \"level\": 7}", "{\"g\xef\xbf\xbdld\":1,\"level\":7}",
       "a byte that is not UTF-8 at byte 3"},
      {"a truncated UTF-8 sequence", "[\"\xe2\x82\"]", "[\"\xef\xbf\xbd\xef\xbf\xbd\"]", "not UTF-8"},
      {"an escaped quote before a bad byte", "[\"\\\"\xc0\"]", "[\"\\\"\xef\xbf\xbd\"]", "not UTF-8"},
      {"a key repeated", R"({"gold": 1, "gold": 2})", R"j({"gold":1,"gold (repeated 2)":2})j",
       "the key \"gold\" at byte 12 is repeated; its first value is kept"},
      {"a key repeated in separate objects", R"([{"a": 1}, {"a": 2}])", R"([{"a":1},{"a":2}])", ""},
      {"a value equal to a key", R"({"a": "a", "b": "a"})", R"({"a":"a","b":"a"})", ""},
      {"broken grammar stays refused", R"({"gold": 1e400,)", "", "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonReader::SalvageNotes notes;
    std::string error;
    std::optional<nlohmann::json> j = JsonReader::ParseSalvaging(c.text, &notes, &error);
    if (c.read.empty()) {
      EXPECT_FALSE(j.has_value());
    } else {
      ASSERT_TRUE(j.has_value()) << error;
      // By default dump throws on text that is not UTF-8, so this also shows that the mended
      // strings are valid.
      EXPECT_EQ(j->dump(), c.read);
    }
    // Checked for refused texts too: the last case gives no value, yet the number out of range was
    // noted before the grammar failed.
    if (*c.note == '\0') {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(notes.empty()) << notes.front();
    } else {
      ASSERT_FALSE(notes.empty());
      EXPECT_NE(notes.front().find(c.note), std::string::npos) << notes.front();
    }
  }
}

}  // namespace
}  // namespace engine::test
