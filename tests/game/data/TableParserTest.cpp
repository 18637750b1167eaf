/*
 * Tests reading data tables, JSON arrays of objects, into vectors of typed records.
 * TableParser::Parse fills the vector it is given and appends messages to a problem list. A text
 * that is not an array fails the whole table, while a bad element costs only its own values and
 * the parse still returns true.
 */
#include "game/data/TableParser.h"

#include <gtest/gtest.h>

#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/SeasonalEventData.h"
#include "game/data/ShopData.h"
#include "game/data/WindRewardData.h"

namespace game {
namespace {

TEST(TableParserTest, RecordsReadTheirOwnKeys) {
  // One problem list is shared by all five parses, so the check at the end shows that none of them
  // added a message, not even for the unknown key "note".
  std::vector<std::string> problems;
  std::vector<ItemData> items;
  ASSERT_TRUE(TableParser::Parse("ItemData",
                                 R"([{"id": 223, "name": "acc_23", "type": 2, "unlocktype": 5, "count": 0,
                                      "displayname": "Pumpkin Hat", "note": "ignored"}])",
                                 items, problems));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, 223);
  EXPECT_EQ(items[0].name, "acc_23");
  EXPECT_EQ(items[0].type, ItemType::EnermyAcc);
  EXPECT_EQ(items[0].unlocktype, ItemUnlockType::HalloweenPack);
  EXPECT_EQ(items[0].displayname, "Pumpkin Hat");

  std::vector<ShopData> shop;
  ASSERT_TRUE(TableParser::Parse("ShopData", R"([{"price": 500, "ad": 100}])", shop, problems));
  EXPECT_EQ(shop[0].price, 500);
  EXPECT_EQ(shop[0].ad, 100);

  std::vector<WindRewardData> rewards;
  // The first argument is the table name used in messages; the record type comes from the vector,
  // so the two names may differ.
  ASSERT_TRUE(TableParser::Parse("WinRewardData", R"([{"level": 1, "gold": 50}])", rewards, problems));
  EXPECT_EQ(rewards[0].gold, 50);

  std::vector<EventData> missions;
  ASSERT_TRUE(TableParser::Parse(
      "EventData", R"([{"id": 4, "diff": 2, "detail": "Win 5 levels", "value": 5, "type": 0, "reward": 150}])",
      missions, problems));
  EXPECT_EQ(missions[0].diff, 2);
  EXPECT_EQ(missions[0].reward, 150);

  std::vector<ChristmasEventData> steps;
  ASSERT_TRUE(TableParser::Parse(
      "ChristmasEventData",
      R"([{"id": 6, "detail": "All done", "value": 5, "type": 4, "rewardtype": 1, "reward": 310}])", steps, problems));
  EXPECT_EQ(steps[0].type, ChristmasEventType::CompleteAllEvent);
  EXPECT_EQ(steps[0].rewardtype, ChristmasEventRewardType::Item);
  EXPECT_EQ(steps[0].reward, 310);
  EXPECT_TRUE(problems.empty());
}

TEST(TableParserTest, ATextThatIsNotAnArrayIsAProblemWithTheTableName) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Byte positions count from 1 and point just past the end when text runs out: "[{" has two bytes
  // and reports byte 3.
  for (const Case& c :
       {Case{"", "ShopData: not valid JSON at byte 1"}, Case{"[{", "ShopData: not valid JSON at byte 3"},
        Case{"{\"price\": 1}", "ShopData: not a JSON array"}}) {
    std::vector<std::string> problems;
    // Starts with one row to show that a failed parse empties the vector and leaves no old data
    // behind.
    std::vector<ShopData> shop{ShopData{1, 1}};
    EXPECT_FALSE(TableParser::Parse("ShopData", c.text, shop, problems)) << c.text;
    EXPECT_TRUE(shop.empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], c.problem);
  }
}

TEST(TableParserTest, AnElementThatIsNotAnObjectKeepsItsPlaceAtDefaults) {
  std::vector<std::string> problems;
  std::vector<ShopData> shop;
  // The 5 becomes a row of defaults, so the row after it keeps index 2. The message counts from
  // zero as well, naming the bad element as 1.
  ASSERT_TRUE(TableParser::Parse("ShopData", R"([{"price": 1}, 5, {"price": 3}])", shop, problems));
  ASSERT_EQ(shop.size(), 3u);
  EXPECT_EQ(shop[1].price, 0);
  EXPECT_EQ(shop[2].price, 3);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "ShopData[1]: not an object");
}

}  // namespace
}  // namespace game
