/*
 * Checks that JsonReader turns text into a JSON value, or into an empty optional plus a readable
 * error, without being brought down by huge, deep or broken input. A table of texts covers the
 * default limits, and a second test passes its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonReader.h"

namespace engine::test {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReader, RefusesTextPastItsLimitsWithAClearErrorAndReadsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  ///< empty: the text reads
  };
  // The unclosed braces are already a syntax error at the second byte, yet the depth error is
  // expected, so depth is judged first. Byte positions count from 1: the truncated text has 10
  // bytes and fails at byte 11, just past its end.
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
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(JsonReader, TakesTheLimitsItIsGiven) {
  // Each refusal below breaks one limit only: [[[1]]] has 7 bytes but 3 levels, while [1,2,3,4,5]
  // has 1 level but 11 bytes.
  JsonLimits tight{.maxDepth = 2, .maxBytes = 8};
  EXPECT_TRUE(JsonReader::Parse("[[1]]", nullptr, tight));
  EXPECT_FALSE(JsonReader::Parse("[[[1]]]", nullptr, tight));
  EXPECT_FALSE(JsonReader::Parse("[1,2,3,4,5]", nullptr, tight));
  // The default json type sorts its keys and would give "a" first; ordered_json keeps the order of
  // the text.
  EXPECT_TRUE(JsonReader::Parse<nlohmann::ordered_json>(R"({"b": 1, "a": 2})")->begin().key() == "b");
}

}  // namespace
}  // namespace engine::test
