/*
 * Tests how a Level turns its underscore-separated strings into numbers and how it reads those
 * strings from JSON. The first two tests run tables of texts through the static parsers. The later
 * ones go through from_json or set the string lists directly, then call Milestone() and
 * EnermyData(), which parse on demand and keep a non-empty result. Strings that do not parse are
 * dropped, so the lists can be shorter than their sources.
 */
#include "game/data/Level.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonFields.h"

namespace game {
namespace {

struct PlacementCase {
  std::string text;
  std::optional<Milestone> expected;
};

TEST(LevelTest, PlacementStrings) {
  // The two halves read numbers differently: the distance accepts only '.' as its decimal point,
  // so "35,5_12" fails, while the id accepts ','. An id must be whole, hence "12,0" gives 12 and
  // "12,5" gives nothing. Text after a second underscore is ignored, but an empty id, as in
  // "35.5__12", is refused.
  const PlacementCase cases[] = {
      {"35.5_12", Milestone{12, 35.5f}},
      {"35.5_12,0", Milestone{12, 35.5f}},
      {"35.5_12_7", Milestone{12, 35.5f}},
      {"35.5_12_", Milestone{12, 35.5f}},
      {" 35.5 _ 12 ", Milestone{12, 35.5f}},
      {"10_(3)", Milestone{-3, 10.0f}},
      {"10_1,000", Milestone{1, 10.0f}},  // ',' is a decimal point in an id, so 1.000 is 1
      {"0_403", Milestone{403, 0.0f}},
      {"35.5_x", std::nullopt},
      {"35.5", std::nullopt},
      {"3512", std::nullopt},
      {"_12", std::nullopt},
      {"35.5_", std::nullopt},
      {"35.5__12", std::nullopt},
      {"35.5_12,5", std::nullopt},
      {"35,5_12", std::nullopt},
      {"x_12", std::nullopt},
      {"10_2147483648", std::nullopt},
  };
  for (const PlacementCase& c : cases) {
    std::optional<Milestone> got = Level::ParsePlacement(c.text);
    // Stops at the first mismatch, because the code below dereferences both optionals once got is
    // filled.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_EQ(got->id, c.expected->id) << '"' << c.text << '"';
      EXPECT_FLOAT_EQ(got->distance, c.expected->distance) << '"' << c.text << '"';
    }
  }
}

struct ScanCase {
  std::string text;
  std::vector<float> expected;
};

TEST(LevelTest, ScanStrings) {
  // A piece that is no number is left out without ending the scan: "40_x_(1)" yields 40 and -1, so
  // later values move forward one place.
  const ScanCase cases[] = {
      {"10_3_4", {10, 3, 4}},
      {"10,5_3_0", {10.5f, 3, 0}},
      {"40_2_-1", {40, 2, -1}},
      {"40_x_(1)", {40, -1}},
      {"10__3", {10, 3}},
      {"_", {}},
      {"", {}},
      {"a_b", {}},
  };
  for (const ScanCase& c : cases) {
    std::vector<float> got = Level::ParseScan(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << '"' << c.text << '"';
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << '"' << c.text << '"';
  }
}

Level LevelFromText(const char* text) {
  Level level;
  from_json(Json::parse(text), level);
  return level;
}

TEST(LevelTest, ReadsTheFourLevelKeysAndSkipsStringsThatDoNotParse) {
  // Of five objects, "bad" and the number 7 are skipped, leaving three in their original order.
  // The scan "_" yields no numbers and is dropped, leaving two.
  Level level = LevelFromText(R"({"level": 3, "object": ["5_3", "bad", "12.5_2", 7, "20_1"],
                                  "end": 60.5, "boss": ["10_2_3", "_", "30_3_-1"], "extra": true})");
  EXPECT_EQ(level.level, 3);
  EXPECT_FLOAT_EQ(level.totalDistance, 60.5f);
  const std::vector<Milestone>& placements = level.Milestone();
  ASSERT_EQ(placements.size(), 3u);
  EXPECT_EQ(placements[0].id, 3);
  EXPECT_EQ(placements[1].id, 2);
  EXPECT_FLOAT_EQ(placements[1].distance, 12.5f);
  EXPECT_EQ(placements[2].id, 1);
  const std::vector<std::vector<float>>& scans = level.EnermyData();
  ASSERT_EQ(scans.size(), 2u);
  EXPECT_EQ(scans[0], (std::vector<float>{10, 2, 3}));
  EXPECT_EQ(scans[1], (std::vector<float>{30, 3, -1}));
}

TEST(LevelTest, ANonStringScanEndsTheScanListKeepingWhatCameBefore) {
  // Unlike the 7 among the objects above, the null here stops reading, so "30_3_4" is lost
  // although it is valid.
  Level level = LevelFromText(R"({"boss": ["10_2_3", null, "30_3_4"]})");
  ASSERT_EQ(level.EnermyData().size(), 1u);
  EXPECT_EQ(level.EnermyData()[0], (std::vector<float>{10, 2, 3}));
}

TEST(LevelTest, AbsentKeysLeaveDefaultsAndAnEmptyObjectListHasNoPlacements) {
  Level level = LevelFromText(R"({"object": []})");
  EXPECT_EQ(level.level, 0);
  EXPECT_EQ(level.totalDistance, 0.0f);
  EXPECT_TRUE(level.Milestone().empty());
  EXPECT_TRUE(level.EnermyData().empty());
}

TEST(LevelTest, ParsedListsAreBuiltOnceButEmptyResultsAreParsedAgain) {
  Level level;
  level.object = {"5_3"};
  level.enermyDataString = {"x"};
  ASSERT_EQ(level.Milestone().size(), 1u);
  ASSERT_TRUE(level.EnermyData().empty());

  // Both sources change after the first reads. Only the scan list picks up its new strings, since
  // its earlier result was empty.
  level.object = {"1_1", "2_2"};
  level.enermyDataString = {"10_2_3"};
  EXPECT_EQ(level.Milestone().size(), 1u) << "a built placement list is kept";
  EXPECT_EQ(level.Milestone()[0].id, 3);
  EXPECT_EQ(level.EnermyData().size(), 1u) << "an empty scan list is parsed again";
}

}  // namespace
}  // namespace game
