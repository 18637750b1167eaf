#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/JsonCursor.h"
#include "engine/core/JsonReader.h"

namespace engine::test {
namespace {

bool ReadWhole(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {}) {
  JsonCursor c(text, limits);
  return JsonReader::BuildPlain(c, out) && c.End();
}

// What the cursor takes builds the tree the JSON library builds, to the kind of every number;
// what it refuses is left to the library, so it must never take text the library would refuse.
TEST(JsonCursor, TakesPlainJsonAsTheLibraryReadsItAndRefusesTheRest) {
  const char* taken[] = {
      R"({"size": [120, 80.5], "pivot": [0.5, -0], "name": "cat", "on": true, "off": false, "none": null})",
      R"([0, -1, 18446744073709551615, -9223372036854775808, 1e3, 2.5E-3, 0.0, -0.0])",
      R"({"quote": "a \"b\" c\\d\/e\n\t\r\b\f"})",
      " \n\t{ } ",
      "[[], {}, [[[]]]]",
      "\"top\"",
      "17",
  };
  for (const char* text : taken) {
    nlohmann::json cursor;
    ASSERT_TRUE(ReadWhole(text, cursor)) << text;
    const nlohmann::json library = nlohmann::json::parse(text);
    EXPECT_EQ(cursor, library) << text;
    EXPECT_EQ(cursor.dump(), library.dump()) << text << ": the same kinds of number";
  }
  const char* refused[] = {
      "",
      "{",
      "[1,]",
      R"({"a": 1,})",
      "[1 2]",
      R"({"a" 1})",
      R"({1: 2})",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[+1]",
      "[-]",
      "[1] x",
      "[nul]",
      "[True]",
      R"(["a)",
      "{\"a\": \"\x01\"}",
      R"(["\u0041"])",
      R"(["\x"])",
      "[\"caf\xc3\xa9\"]",  // valid, but UTF-8 is the full reader's to check
      "[18446744073709551616]",
      "[-9223372036854775809]",
      "[1e400]",
      "[1, 2}",
      R"({"a": 1])",
  };
  for (const char* text : refused) {
    nlohmann::json ignored;
    EXPECT_FALSE(ReadWhole(text, ignored)) << text;
  }
}

// Every JSON file the game ships builds, through the cursor, the very tree the library builds,
// in both kinds of object the game reads into (by key, and in written order).
TEST(JsonCursor, EveryShippedJsonFileBuildsTheLibrarysTree) {
  const char* content = std::getenv("TIPTOE_CONTENT");
  ASSERT_NE(content, nullptr);
  int files = 0, taken = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;
    nlohmann::json byKey;
    nlohmann::ordered_json inOrder;
    if (!ReadWhole(text, byKey)) continue;
    ++taken;
    JsonCursor again(text);
    ASSERT_TRUE(JsonReader::BuildPlain(again, inOrder) && again.End()) << entry.path();
    EXPECT_EQ(byKey.dump(), nlohmann::json::parse(text).dump()) << entry.path();
    EXPECT_EQ(inOrder.dump(), nlohmann::ordered_json::parse(text).dump()) << entry.path();
  }
  EXPECT_GT(files, 200);
  EXPECT_GT(taken, files * 9 / 10) << "the shipped files are plain JSON";
}

TEST(JsonCursor, RefusesTextPastTheReadersLimits) {
  nlohmann::json ignored;
  const JsonLimits shallow{.maxDepth = 3, .maxBytes = 64};
  EXPECT_TRUE(ReadWhole("[[[1]]]", ignored, shallow));
  EXPECT_FALSE(ReadWhole("[[[[1]]]]", ignored, shallow));
  EXPECT_FALSE(ReadWhole("[" + std::string(70, ' ') + "]", ignored, shallow));
  EXPECT_FALSE(ReadWhole(std::string(65, '[') + std::string(65, ']'), ignored)) << "the default depth, 64";
  EXPECT_TRUE(ReadWhole(std::string(64, '[') + std::string(64, ']'), ignored));
}

TEST(JsonCursor, SkipPassesOverAnyValueAndARefusalSticks) {
  JsonCursor c(R"({"skip": {"a": [1, {"b": null}], "c": "d"}, "keep": 2, "bad": [1,]})");
  std::string_view key;
  ASSERT_TRUE(c.BeginObject());
  ASSERT_TRUE(c.NextMember(key));
  EXPECT_EQ(key, "skip");
  ASSERT_TRUE(c.Skip());
  ASSERT_TRUE(c.NextMember(key));
  EXPECT_EQ(key, "keep");
  JsonCursor::Number n;
  ASSERT_TRUE(c.ReadNumber(n));
  EXPECT_EQ(n.AsDouble(), 2.0);
  ASSERT_TRUE(c.NextMember(key));
  EXPECT_FALSE(c.Skip());
  EXPECT_FALSE(c.ok());
  EXPECT_FALSE(c.NextMember(key)) << "nothing reads after a refusal";
  EXPECT_EQ(c.Peek(), '\0');
}

}  // namespace
}  // namespace engine::test
