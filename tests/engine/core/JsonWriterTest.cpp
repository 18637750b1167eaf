/*
 * Checks that JsonWriter produces, byte for byte, the text nlohmann::json dumps for an equal
 * value. The tests fill a writer, then compare its text() with LibraryText, so the expected text
 * is computed and not typed in by hand. One writer serves a whole test, with Clear between values.
 * The ordered form of the library's type is needed because it keeps keys in insertion order, the
 * order in which the writer is called.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/JsonWriter.h"

namespace engine::test {
namespace {

using Json = nlohmann::ordered_json;

/// What the JSON library writes for the same value: the text every file and message had.
std::string LibraryText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

TEST(JsonWriter, StringsAreWrittenAsTheJsonLibraryWritesThem) {
  // The control-character case gives its length, 4, because it starts with a zero byte: built from
  // the bare literal, the string would end there and be empty.
  const std::string cases[] = {
      "",
      "plain",
      "quote \" and backslash \\ and slash /",
      "\b\f\n\r\t",
      std::string("\x00\x01\x1f\x7f", 4),
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x88",  // two-, three- and four-byte characters
      "a longer string than any small-string buffer holds, written twice over",
      // Not UTF-8: a lone continuation byte, a truncated sequence, an overlong form, a surrogate,
      // past U+10FFFF, and a sequence cut off at the end.
      "x\x80y",
      "x\xc3y",
      "\xc0\xaf",
      "\xed\xa0\x80",
      "\xf4\x90\x80\x80",
      "end\xe2\x82",
  };
  JsonWriter writer;
  for (const std::string& s : cases) {
    writer.Clear();
    writer.String(s);
    EXPECT_EQ(writer.text(), LibraryText(Json(s))) << "for " << Json(s).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

TEST(JsonWriter, NumbersAreWrittenInTheJsonLibrarysShortestForm) {
  // NAN and INFINITY have no JSON form; the library writes null for them, and so must Number.
  const double doubles[] = {0.0,    -0.0,   0.5,     2.0,    0.009,   0.0125, 1e-05, 123456789.125,
                            1e21,   1e-300, 4.6,     -3.25,  1.0 / 3, 1e15,   1e16,  std::numeric_limits<double>::max(),
                            NAN,    INFINITY};
  JsonWriter writer;
  for (double d : doubles) {
    writer.Clear();
    writer.Number(d);
    EXPECT_EQ(writer.text(), LibraryText(Json(d))) << d;
  }
  const std::int64_t integers[] = {0, -1, 42, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t i : integers) {
    writer.Clear();
    writer.Integer(i);
    EXPECT_EQ(writer.text(), LibraryText(Json(i)));
  }
  writer.Clear();
  // 2^64 - 1 lies above the int64 range, so Integer could not carry it.
  writer.Unsigned(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(writer.text(), LibraryText(Json(std::numeric_limits<std::uint64_t>::max())));
}

TEST(JsonWriter, ObjectsAndListsNestWithTheirCommasAndReuseTheirStorage) {
  JsonWriter writer;
  auto write = [&] {
    writer.Clear();
    writer.BeginObject()
        .Key("event")
        .String("ad_impression")
        .Key("params")
        .BeginObject()
        .Key("value")
        .Number(0.009)
        .Key("count")
        .Integer(3)
        .Key("shown")
        .Bool(true)
        .Key("none")
        .Null()
        .EndObject()
        .Key("empty")
        .BeginObject()
        .EndObject()
        .Key("list")
        .BeginArray()
        .Integer(1)
        .BeginArray()
        .EndArray()
        .String("x")
        .EndArray()
        .EndObject();
  };
  write();
  // Json::object() and Json::array() are spelled out because bare braces would not tell an empty
  // object from an empty list.
  const Json expected = {{"event", "ad_impression"},
                         {"params", {{"value", 0.009}, {"count", 3}, {"shown", true}, {"none", nullptr}}},
                         {"empty", Json::object()},
                         {"list", {1, Json::array(), "x"}}};
  EXPECT_EQ(writer.text(), LibraryText(expected));
  // Taken before the second write: a text of the same length needs no more room, so a new address
  // would mean that Clear had given the buffer up.
  const void* storage = writer.text().data();
  write();
  EXPECT_EQ(writer.text(), LibraryText(expected)) << "a text written again after Clear is the same text";
  EXPECT_EQ(writer.text().data(), storage) << "and is written into the same storage";
  writer.LineEnd();
  EXPECT_EQ(writer.text(), LibraryText(expected) + "\n");
}

}  // namespace
}  // namespace engine::test
