/*
 * Holds the flat reader to the JSON library: a text it accepts must give the same members and the
 * same written text as the library gives, and a text outside its range must be refused. The first
 * test runs a table of texts through one reader and one writer, so anything left over from an
 * earlier case would show in a later one. The second looks members up by name and then reads again
 * into the same object, to check that old members go and their storage is used again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/FlatJsonObject.h"
#include "engine/core/JsonWriter.h"

namespace engine::test {
namespace {

using Json = nlohmann::ordered_json;

// Refusals are of two sorts: broken JSON, and valid JSON that is more than this reader takes on,
// such as a filled nested object, a filled list or an escaped surrogate pair. Empty lists and
// empty objects do count as flat.
TEST(FlatJsonObject, ReadsWhatTheJsonLibraryReadsAndWritesItBackTheSameOrLeavesItToTheLibrary) {
  struct Case {
    const char* name;
    std::string text;
    bool reads;  ///< false: left to the library, which may still read it
  };
  // In "numbers past the integers", big is one above the largest unsigned 64-bit value and low one
  // below the smallest signed one, so both have to be read as doubles.
  const Case cases[] = {
      {"a fetched native ad",
       R"({"id":3,"title":"Tiptoe past the watcher!","advertiser":"Tiptoe","body":"Hold to freeze.","cta":"Play",)"
       R"("rating":4.6,"icon":"Ads/houseIcon","img":"Ads/houseRunner"})",
       true},
      {"a paid impression, with its empty waterfall",
       R"({"adUnitId":"tiptoe-native","adFormat":"NATIVE","networkName":"TiptoeHouse","networkPlacement":"Ads/x",)"
       R"("placement":"","creativeId":"Ads/x","revenue":0.009,"revenuePrecision":"exact","dspName":"",)"
       R"("latencyMillis":1000,"waterfallInfo":{}})",
       true},
      {"white space everywhere", " \t\n{ \"a\" : 1 , \"b\" : [ ] , \"c\" : { } }\r\n", true},
      {"the empty object", "{}", true},
      {"every plain kind", R"({"t":true,"f":false,"n":null,"s":"x","i":-7,"u":7,"d":-0.5,"e":1E3,"z":-0})", true},
      {"numbers past the integers", R"({"big":18446744073709551616,"low":-9223372036854775809})", true},
      {"escapes", R"({"s":"\"\\\/\b\f\n\r\t\u0041\u00e9\u20ac\u0000"})", true},
      {"raw UTF-8", "{\"s\":\"caf\xc3\xa9\"}", true},
      {"an escaped surrogate pair", R"({"s":"\ud83d\udc08"})", false},
      {"a nested object", R"({"a":{"b":1}})", false},
      {"a list of values", R"({"a":[1]})", false},
      {"a key given twice", R"({"a":1,"a":2})", false},
      {"a number past a double", R"({"a":1e400})", false},
      {"a number below a double", R"({"a":1e-400})", false},
      {"not an object", "[1]", false},
      {"a bare string", "\"x\"", false},
      {"truncated", R"({"a":1)", false},
      {"a trailing comma", R"({"a":1,})", false},
      {"text after the object", R"({"a":1} x)", false},
      {"a leading zero", R"({"a":01})", false},
      {"a bare fraction", R"({"a":.5})", false},
      {"a raw control character", "{\"a\":\"x\ny\"}", false},
      {"not UTF-8", "{\"a\":\"\xff\"}", false},
      {"an unknown escape", R"({"a":"\x"})", false},
      {"a word that is not JSON", R"({"a":tru})", false},
      {"empty", "", false},
  };
  FlatJsonObject object;
  JsonWriter writer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool read = object.Read(c.text);
    EXPECT_EQ(read, c.reads);
    // For a refused text the refusal is the whole check; there are no members to compare.
    if (!read) continue;
    // With exceptions turned off, a text the library can't read comes back as a discarded value,
    // which the next line reports as a failure.
    const Json library = Json::parse(c.text, nullptr, false);
    ASSERT_TRUE(library.is_object()) << "read text the library does not read";
    // The writer is shared by all the cases, so without this the text of earlier objects would
    // stay in front.
    writer.Clear();
    object.WriteTo(writer);
    EXPECT_EQ(writer.text(), library.dump(-1, ' ', false, Json::error_handler_t::replace));
    ASSERT_EQ(object.size(), library.size());
    for (size_t i = 0; i < object.size(); ++i) {
      const FlatJsonObject::Member& m = object[i];
      const Json& value = library.at(m.key);
      EXPECT_EQ(m.kind == FlatJsonObject::Kind::String, value.is_string()) << m.key;
      // The library's is_number_integer is true for signed and unsigned values alike, so either
      // kind matches it.
      EXPECT_EQ(m.kind == FlatJsonObject::Kind::Integer || m.kind == FlatJsonObject::Kind::Unsigned,
                value.is_number_integer())
          << m.key;
      if (value.is_string()) {
        EXPECT_EQ(m.text, value.get<std::string>());
      }
      if (value.is_number()) {
        // Exact equality on purpose: both readers must arrive at the very same double.
        EXPECT_EQ(m.AsDouble(), value.get<double>()) << m.key;
      }
    }
  }
}

TEST(FlatJsonObject, FindsMembersByNameAndReadsAgainIntoTheSameStorage) {
  FlatJsonObject object;
  // The title has 34 characters, too many for the buffer common standard libraries keep inside a
  // std::string, so its text lies in allocated storage.
  ASSERT_TRUE(object.Read(R"({"title":"a title longer than a small string","rating":4,"icon":7})"));
  ASSERT_NE(object.FindString("title"), nullptr);
  EXPECT_EQ(*object.FindString("title"), "a title longer than a small string");
  EXPECT_EQ(object.FindString("icon"), nullptr) << "a number is not a string";
  EXPECT_EQ(object.FindString("body"), nullptr);
  ASSERT_NE(object.Find("rating"), nullptr);
  EXPECT_EQ(object.Find("rating")->AsDouble(), 4.0);
  // Kept only to be compared after the next read; it is never read through.
  const void* storage = object.FindString("title")->data();
  ASSERT_TRUE(object.Read(R"({"title":"a shorter title than that"})"));
  EXPECT_EQ(object.size(), 1u) << "nothing of the last read is left";
  EXPECT_EQ(object.Find("rating"), nullptr);
  // The new title has 25 characters and fits where the 34 were. The same address shows that the
  // string was reused and not built afresh.
  EXPECT_EQ(object.FindString("title")->data(), storage);
  EXPECT_FALSE(object.Read("{\"a\":"));
  EXPECT_EQ(object.size(), 0u) << "a refused text leaves nothing behind";
}

}  // namespace
}  // namespace engine::test
