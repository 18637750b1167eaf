/*
 * Pins down the text form of a player record: ToJsonText writes a record as compact JSON, and
 * FromJsonText reads such text back or returns an empty optional. The writing tests parse the text
 * again and check key names, key order, defaults and enumeration numbers, because a stored record
 * is only readable while these stay put. The reading tests start from hand-written texts that lack
 * keys, hold values of the wrong kind or are no record at all. The others send large numbers and
 * awkward strings through and compare whole texts, so fields need no comparison one by one.
 */
#include "game/data/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/JsonFields.h"

namespace game {
namespace {

// Keys come out in the object's own iteration order, so comparing the result with a list checks
// the order as well as the names. "level" before "fakeLevel" is not alphabetical: the comparison
// needs a Json type that keeps the order of the text.
std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(PlayerDataTest, ANewRecordIsStoredWithEveryKeyInOrderAndItsDefaults) {
  Json stored = Json::parse(PlayerData{}.ToJsonText());
  const std::vector<std::string> expected = {"gold",
                                             "level",
                                             "fakeLevel",
                                             "vibrations",
                                             "collections",
                                             "dayLoginCount",
                                             "lastDayLogin",
                                             "buyShopCount",
                                             "timeCdWatchAds",
                                             "PLAYER_SKIN",
                                             "ENERMY_ACC",
                                             "ENERMY_HEAD",
                                             "sound",
                                             "music",
                                             "hasRemovedAds",
                                             "curLevelSkin",
                                             "isFirstTimeOpenGift",
                                             "hasRated",
                                             "timeCdEvent",
                                             "eventList",
                                             "playerEventDatas",
                                             "eventIdHasClaim",
                                             "besScoreEndlessMode",
                                             "hlwLevel",
                                             "playerHlwEventDatas",
                                             "playerChristmasEventDatas",
                                             "hlwEventIdHasClaim",
                                             "christmasEventIdHasClaim",
                                             "hasClaimChristmasPackFree",
                                             "hasBuyChristmasPack",
                                             "timeLastDayLogin",
                                             "shownHints"};
  // Fails for a missing, extra, renamed or moved key, so a new field in the record needs its key
  // added to the list above at the same place.
  EXPECT_EQ(KeysOf(stored), expected);
  EXPECT_EQ(stored["PLAYER_SKIN"], "cat_1");
  EXPECT_EQ(stored["ENERMY_ACC"], "default");
  EXPECT_EQ(stored["ENERMY_HEAD"], "boss_1");
  EXPECT_EQ(stored["dayLoginCount"], -1);
  EXPECT_EQ(stored["vibrations"], true);
  EXPECT_EQ(stored["isFirstTimeOpenGift"], true);
  EXPECT_EQ(stored["hasRemovedAds"], false);
  // A JSON null also counts as empty, so the array check is what proves that an empty list is
  // stored as [] and not as null.
  EXPECT_TRUE(stored["collections"].is_array() && stored["collections"].empty());
}

TEST(PlayerDataTest, TheStoredTextHasNoIndentation) {
  std::string text = PlayerData{}.ToJsonText();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("{\"gold\":0,\"level\":0,", 0), 0u);
}

TEST(PlayerDataTest, NestedRecordsUseTheirFieldNamesAndEnumerationsAreNumbers) {
  PlayerData data;
  SaveDataItem worn;
  worn.SetData(101, "cat_1", "Tabby", SaveDataItem::ItemStatus::HasUsed, ItemType::PlayerSkin, ItemUnlockType::Level);
  data.collections.push_back(worn);
  data.eventList.push_back(EventData{7, 2, "Win 5 levels", 5, EventType::LevelCompleted, 200});
  data.playerEventDatas.push_back({EventType::CollectionCoin, 40});
  data.playerHlwEventDatas.push_back({HalloweenEventType::BuyShopPack, 1});
  data.playerChristmasEventDatas.push_back({ChristmasEventType::CompleteAllEvent, 0});

  Json stored = Json::parse(data.ToJsonText());
  EXPECT_EQ(KeysOf(stored["collections"][0]),
            (std::vector<std::string>{"id", "name", "displayName", "status", "type", "unlockType"}));
  // Enumerations are stored as bare numbers: HasUsed is 3, PlayerSkin is 1 and Level is 1.
  // Renumbering an enumerator would change what records already stored mean, and these checks
  // would catch it for the values used here.
  EXPECT_EQ(stored["collections"][0]["status"], 3);
  EXPECT_EQ(stored["collections"][0]["type"], 1);
  EXPECT_EQ(stored["collections"][0]["unlockType"], 1);
  EXPECT_EQ(KeysOf(stored["eventList"][0]),
            (std::vector<std::string>{"id", "diff", "detail", "value", "type", "reward"}));
  EXPECT_EQ(stored["playerEventDatas"][0], Json::parse(R"({"type": 5, "value": 40})"));
  EXPECT_EQ(stored["playerHlwEventDatas"][0], Json::parse(R"({"type": 2, "value": 1})"));
  EXPECT_EQ(stored["playerChristmasEventDatas"][0], Json::parse(R"({"type": 4, "value": 0})"));
}

TEST(PlayerDataTest, ATextRoundTripsToTheSameText) {
  PlayerData data;
  data.gold = 1234;
  data.level = 31;
  data.fakeLevel = 12;
  data.timeCdWatchAds = 4102444800;  // past the 32-bit range on purpose
  data.PLAYER_SKIN = "cat_9";
  data.eventIdHasClaim = {3, 0};
  // The first entry stays wholly at its defaults and the second differs in its status alone, so
  // barely filled items must survive the trip too.
  data.collections.resize(2);
  data.collections[1].status = SaveDataItem::ItemStatus::HasClaim;
  std::string text = data.ToJsonText();
  std::optional<PlayerData> read = PlayerData::FromJsonText(text);
  ASSERT_TRUE(read);
  // Equal texts cover all the keys that are written. They can't show a value spoiled in the first
  // writing, since the spoiled text would still match itself; that is why the large time is also
  // compared with its literal below.
  EXPECT_EQ(read->ToJsonText(), text);
  EXPECT_EQ(read->timeCdWatchAds, 4102444800);
}

// Keys the text lacks keep the defaults of a new record, at the top level and inside list entries:
// the item with only an id and a status gets an empty name. An unknown key such as
// "someRetiredKey" doesn't make the load fail.
TEST(PlayerDataTest, ARecordWithoutChristmasKeysLoadsThemAtDefaults) {
  std::optional<PlayerData> read = PlayerData::FromJsonText(
      R"({"gold": 50, "level": 4, "PLAYER_SKIN": "cat_3", "collections": [{"id": 101, "status": 3}],
          "someRetiredKey": [1, 2, 3]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->gold, 50);
  EXPECT_EQ(read->level, 4);
  EXPECT_EQ(read->PLAYER_SKIN, "cat_3");
  EXPECT_EQ(read->ENERMY_HEAD, "boss_1");
  EXPECT_EQ(read->dayLoginCount, -1);
  ASSERT_EQ(read->collections.size(), 1u);
  EXPECT_EQ(read->collections[0].id, 101);
  EXPECT_EQ(read->collections[0].status, SaveDataItem::ItemStatus::HasUsed);
  EXPECT_EQ(read->collections[0].name, "");
  EXPECT_TRUE(read->playerChristmasEventDatas.empty());
  EXPECT_TRUE(read->christmasEventIdHasClaim.empty());
  EXPECT_FALSE(read->hasClaimChristmasPackFree);
  EXPECT_FALSE(read->hasBuyChristmasPack);
}

// One bad value costs only itself, not the record. A number with a fraction is cut, 3.9 to 3; the
// number 0 is not a boolean, so sound stays true; an object where a list belongs leaves the list
// empty. In a list the bad entry becomes 0 and holds its place: [1, "x", 3] reads as 1, 0, 3.
// 1e300 doesn't fit the integer field, so the default 0 stays.
TEST(PlayerDataTest, ValuesOfTheWrongKindKeepTheirDefaults) {
  std::optional<PlayerData> read = PlayerData::FromJsonText(
      R"({"gold": "lots", "level": 3.9, "sound": 0, "PLAYER_SKIN": 5, "collections": {"id": 1},
          "eventIdHasClaim": [1, "x", 3], "timeCdEvent": 1e300, "hlwLevel": null})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->gold, 0);
  EXPECT_EQ(read->level, 3);
  EXPECT_TRUE(read->sound);
  EXPECT_EQ(read->PLAYER_SKIN, "cat_1");
  EXPECT_TRUE(read->collections.empty());
  EXPECT_EQ(read->eventIdHasClaim, (std::vector<int32_t>{1, 0, 3}));
  EXPECT_EQ(read->timeCdEvent, 0);
  EXPECT_EQ(read->hlwLevel, 0);
}

TEST(PlayerDataTest, TextThatIsNotAJsonObjectIsNotARecord) {
  // Covers empty and cut-off text, valid JSON of other kinds, and an object followed by a stray
  // character. An empty object is still a record, with nothing but defaults.
  for (const char* text : {"", "{", "{\"gold\": 1", "[]", "42", "\"PlayerData\"", "null", "{}x"}) {
    EXPECT_FALSE(PlayerData::FromJsonText(text)) << text;
  }
  EXPECT_TRUE(PlayerData::FromJsonText("{}"));
}

TEST(PlayerDataTest, TheStoredTextIsExactlyTheJsonLibrarysCompactDump) {
  PlayerData data;
  data.gold = -5;
  data.timeCdEvent = -4102444800;
  data.hasRated = true;
  // Each name exercises a different path of string writing: nothing to escape, quote, backslash,
  // control characters with and without a short escape, the delete character, multi-byte UTF-8,
  // and bytes that can't occur in UTF-8.
  const char* names[] = {"",
                         "plain",
                         "quote\"",
                         "back\\slash",
                         "line\nbreak",
                         "tab\t",
                         "\x01",
                         "del\x7f",
                         "caf\xC3\xA9 \xE7\x8C\xAB",
                         "bad\xff\xfe"};
  for (const char* name : names) {
    SaveDataItem item;
    item.SetData(7, name, name, SaveDataItem::ItemStatus::HasUnlocked, ItemType::EnermyAcc,
                 ItemUnlockType::ChristmasEvent);
    data.collections.push_back(item);
  }
  data.eventList.push_back(EventData{1, 3, "Spend \"lots\"", 2500, EventType::UseCoin, 500});
  data.hlwEventIdHasClaim = {0, 2, -1};
  // Converts the record to a JSON tree and dumps that, as a second route to the text. Both routes
  // must agree byte for byte, escapes included.
  Json tree = data;
  EXPECT_EQ(data.ToJsonText(), DumpCompact(tree));
}

TEST(PlayerDataTest, AStringThatIsNotUtf8StillSaves) {
  PlayerData data;
  // The byte 0xff can't occur in UTF-8. The test asks only that writing succeeds and the text
  // loads again; it leaves open what becomes of the byte.
  data.PLAYER_SKIN = "cat_\xff";
  std::string text = data.ToJsonText();
  EXPECT_TRUE(PlayerData::FromJsonText(text));
}

}  // namespace
}  // namespace game
