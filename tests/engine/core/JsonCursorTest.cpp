#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/JsonCursor.h"

namespace engine::test {
namespace {

/// Reads any value through the cursor into a tree, the way a typed reader walks it.
bool Read(JsonCursor& c, nlohmann::json& out) {
  switch (c.Peek()) {
    case '{': {
      out = nlohmann::json::object();
      std::string_view key;
      if (!c.BeginObject()) return false;
      while (c.NextMember(key)) {
        std::string name(key);
        if (!Read(c, out[name])) return false;
      }
      return c.ok();
    }
    case '[': {
      out = nlohmann::json::array();
      if (!c.BeginArray()) return false;
      while (c.NextElement())
        if (!Read(c, out.emplace_back())) return false;
      return c.ok();
    }
    case '"': {
      std::string_view text;
      if (!c.String(text)) return false;
      out = std::string(text);
      return true;
    }
    case 't':
    case 'f': {
      bool b = false;
      if (!c.Bool(b)) return false;
      out = b;
      return true;
    }
    case 'n':
      out = nullptr;
      return c.Null();
    default: {
      JsonCursor::Number n;
      if (!c.ReadNumber(n)) return false;
      if (n.kind == JsonCursor::Number::Kind::Unsigned) out = n.u;
      if (n.kind == JsonCursor::Number::Kind::Signed) out = n.i;
      if (n.kind == JsonCursor::Number::Kind::Float) out = n.f;
      return true;
    }
  }
}

bool ReadWhole(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {}) {
  JsonCursor c(text, limits);
  return Read(c, out) && c.End();
}

// What the cursor takes it reads as the JSON library does, to the kind of every number; what it
// refuses is left to the full reader, so it must never take text the library would refuse.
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
      "", "{", "[1,]", R"({"a": 1,})", "[1 2]", R"({"a" 1})", R"({1: 2})", "[01]", "[1.]", "[.5]", "[1e]",
      "[+1]", "[-]", "[1] x", "[nul]", "[True]", R"(["a)", "{\"a\": \"\x01\"}", R"(["\u0041"])", R"(["\x"])",
      "[\"caf\xc3\xa9\"]",  // valid, but UTF-8 is the full reader's to check
      "[18446744073709551616]", "[-9223372036854775809]", "[1e400]", "[1, 2}", R"({"a": 1])",
  };
  for (const char* text : refused) {
    nlohmann::json ignored;
    EXPECT_FALSE(ReadWhole(text, ignored)) << text;
  }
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
