/*
 * Runs the data manager against small JSON tables, a preference store and a set clock, then checks
 * the player record that comes out. A case first writes the tables, stored record or clock it is
 * about and only then calls MakeManager, because the manager loads at once. Rules() changes the
 * record, Content() looks up table rows, and DataSetUp::Record gives a writable record for putting
 * a case into its starting state. Cases that carry progress over a Restart call Save first, since
 * Restart reads the preference store again from its file.
 */
#include "game/data/DataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/data/JsonFields.h"
#include "tests/game/data/DataFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;
using ItemStatus = SaveDataItem::ItemStatus;

/// Records what the data manager asks of the interface.
class FakeInterface : public engine::Behaviour, public InterfaceHooks {
  ENGINE_COMPONENT(FakeInterface)
  int collectionBadge = 0;
  int dailyBadge = 0;
  // Holds the item ids in the order the popups were asked for, so a case can check the order of
  // unlocking as well as the number.
  std::vector<int32_t> dailyPopups;
  void SetNotifiCollectionBtn() override { ++collectionBadge; }
  void SetNotifiDailyBtn() override { ++dailyBadge; }
  void ShowStartUnlockDailyPopup(const ItemData& item) override { dailyPopups.push_back(item.id); }
};

// Builds one ItemData row; the doubled braces are how fmt writes a literal brace. In the cases
// below unlocktype 1 is an item unlocked by level and 2 one unlocked by daily login, and count is
// the level or login count it is compared with.
std::string Item(int id, int unlocktype, int count, int type = 1) {
  return fmt::format(R"({{"id": {}, "name": "n{}", "type": {}, "unlocktype": {}, "count": {}, "displayname": "d{}"}})",
                     id, id, type, unlocktype, count, id);
}

// Joins rows into a JSON array, with a comma before each row but the first; no rows give "[]".
std::string Table(const std::vector<std::string>& rows) {
  std::string text = "[";
  for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
  return text + "]";
}

// Rows are numbered from 1 but looked up from 0, so Levels(60) holds levels 1 to 60 at indexes 0
// to 59.
std::string Levels(int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(fmt::format(R"({{"level": {}, "end": 30}})", i + 1));
  return Table(rows);
}

using DataManagerTest = DataFixture;

TEST_F(DataManagerTest, FirstStartStoresANewRecordBeforeReadingContentThenCountsTheFirstDay) {
  std::optional<PlayerData> storedBeforeContent;
  // The loader has to be in place before MakeManager, which loads at once. It copies the stored
  // record on its first call and then hands over to the default loader, so the load itself goes on
  // as usual.
  DataManager::loaders.sprites = [&](std::string_view folder) {
    if (!storedBeforeContent) storedBeforeContent = Stored();
    return ContentLoaders::DefaultSprites(folder);
  };
  DataManager* manager = MakeManager();

  ASSERT_TRUE(storedBeforeContent) << "the new record is stored at once, before the folders load";
  // A new record starts at -1, so counting the first day brings it to 0.
  EXPECT_EQ(storedBeforeContent->dayLoginCount, -1);
  EXPECT_EQ(manager->Record().dayLoginCount, 0);
  // The day of the year counts from 1: 31 days of January, 28 of February and 10 of March make 69.
  EXPECT_EQ(manager->Record().lastDayLogin, 69);  // 10 March 2026
  const auto& halloween = manager->Record().playerHlwEventDatas;
  ASSERT_EQ(halloween.size(), 4u);
  // The fixture's Halloween table has only types 0 and 3, yet a new record gets a zero counter for
  // each of the types 0 to 3, at the index equal to its type.
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(halloween[type].type, static_cast<HalloweenEventType>(type));
    EXPECT_EQ(halloween[type].value, 0);
  }
  // Parsing the raw text checks the key as it is stored, which reading back through PlayerData
  // would not show.
  Json stored = Json::parse(PlayerPrefs::GetString(RecordStore::kPlayerDataKey));
  EXPECT_EQ(stored["PLAYER_SKIN"], "cat_1");
  EXPECT_TRUE(manager->LoadProblems().empty());
}

TEST_F(DataManagerTest, TheDayCountsOncePerCalendarDayHoweverManyDaysWereSkipped) {
  struct Start {
    int month, day;
    int expectedCount;
  };
  // The jump from 11 to 20 March adds one and not nine, and a second start on the same date adds
  // nothing.
  const Start starts[] = {{3, 10, 0}, {3, 10, 0}, {3, 11, 1}, {3, 20, 2}, {3, 20, 2}};
  for (const Start& start : starts) {
    SetToday(2026, start.month, start.day);
    Restart();
    DataManager* manager = MakeManager();
    EXPECT_EQ(manager->Record().dayLoginCount, start.expectedCount) << start.month << "/" << start.day;
    // Without this the next round would not find the day just counted, as Restart reopens the
    // store from its file.
    manager->Save();
  }
}

TEST_F(DataManagerTest, ADayIsACalendarDateAndAClockThatRanAheadCountsNothing) {
  struct Start {
    const char* when;
    int year, month, day;
    int expectedCount;
  };
  // The second start shares its day of the year with the first, so comparing that number alone
  // would miss it. Setting the clock back from 9 April to 10 March counts nothing, but the stamp
  // must come back with it: otherwise 11 March would still lie before the stamp and the last start
  // would stay at 2.
  const Start starts[] = {
      {"first start", 2026, 3, 10, 0},
      {"the same day of the year a year later", 2027, 3, 10, 1},
      {"the clock run ahead 30 days", 2027, 4, 9, 2},
      {"the clock set back to the real day", 2027, 3, 10, 2},
      {"the real next day", 2027, 3, 11, 3},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.when);
    SetToday(start.year, start.month, start.day);
    Restart();
    DataManager* manager = MakeManager();
    EXPECT_EQ(manager->Record().dayLoginCount, start.expectedCount);
    EXPECT_LE(manager->Record().timeLastDayLogin, DataManager::Now()) << "no stamp is left ahead of the clock";
    manager->Save();
  }
}

TEST_F(DataManagerTest, ARecordWithoutChristmasKeysGetsOneCounterPerChristmasTypeInTheTable) {
  // Type 0 appears twice here but gets one counter. The stored type 2 counter keeps its place and
  // its value, and the absent types 0 and 4 follow in table order, which makes three.
  WriteTable("ChristmasEventData", R"([{"id": 1, "type": 0}, {"id": 2, "type": 2}, {"id": 3, "type": 0},
                                       {"id": 4, "type": 4}])");
  PlayerPrefs::SetString(RecordStore::kPlayerDataKey,
                         R"({"gold": 7, "playerChristmasEventDatas": [{"type": 2, "value": 5}]})");
  DataManager* manager = MakeManager();
  const auto& counters = manager->Record().playerChristmasEventDatas;
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(counters[0].type, ChristmasEventType::GetShopPackFree);
  EXPECT_EQ(counters[0].value, 5) << "progress survives a restart";
  EXPECT_EQ(counters[1].type, ChristmasEventType::LevelCompleted);
  EXPECT_EQ(counters[2].type, ChristmasEventType::CompleteAllEvent);
  EXPECT_FALSE(manager->Record().hasBuyChristmasPack);
  EXPECT_EQ(manager->Record().gold, 7);
}

TEST_F(DataManagerTest, ExistingHalloweenCountersAreLeftAlone) {
  // A Halloween list that already has an entry is not filled up with the other types, unlike the
  // Christmas list in the case above.
  PlayerPrefs::SetString(RecordStore::kPlayerDataKey, R"({"playerHlwEventDatas": [{"type": 0, "value": 12}]})");
  DataManager* manager = MakeManager();
  ASSERT_EQ(manager->Record().playerHlwEventDatas.size(), 1u);
  EXPECT_EQ(manager->Record().playerHlwEventDatas[0].value, 12);
}

TEST_F(DataManagerTest, TheFakeLevelIsDrawnFromTenToFiveShortOfTheEndAndNeverRepeats) {
  WriteTable("LevelData", Levels(60));
  DataManager* manager = MakeManager();
  // A fixed seed makes the 500 draws the same on every run, so the count of distinct levels below
  // cannot fail by chance now and then.
  engine::Random::InitState(7);
  std::set<int32_t> seen;
  for (int draw = 0; draw < 500; ++draw) {
    int32_t previous = manager->Record().fakeLevel;
    manager->Rules().DrawFakeLevel();
    int32_t now = manager->Record().fakeLevel;
    ASSERT_GE(now, 10);
    // With 60 rows the last index is 59, and five short of it is 54. The candidates 10 to 54 are
    // 45 in number.
    ASSERT_LE(now, 54);
    ASSERT_NE(now, previous);
    seen.insert(now);
  }
  EXPECT_EQ(seen.size(), 45u) << "every candidate comes up";
}

TEST_F(DataManagerTest, AWinAtTheEndOfTheTablePlaysTheDrawnLevelNext) {
  WriteTable("LevelData", Levels(60));
  DataManager* manager = MakeManager();
  DataSetUp::Record(*manager).level = 59;
  EXPECT_EQ(manager->Rules().NormalLevelIndex(), 59);
  // Level 59 is the last index of 60 rows and still plays itself. Level 60 lies past the table, so
  // from here the drawn level stands in for it.
  DataSetUp::Record(*manager).level += 1;
  manager->Rules().DrawFakeLevel();
  EXPECT_EQ(manager->Rules().NormalLevelIndex(), manager->Record().fakeLevel);
  // Comparing addresses shows that GetLevel hands out the table's own row and not a copy.
  EXPECT_EQ(manager->Content().GetLevel(manager->Rules().NormalLevelIndex()),
            &manager->Content().Levels()[manager->Record().fakeLevel]);
}

TEST_F(DataManagerTest, AFakeLevelDrawOnATooSmallTableIsLoggedAndStaysInTheTable) {
  struct Case {
    int levels;
    int32_t previous;
  };
  // By the range used for 60 rows, 16 rows leave index 10 as the sole candidate and 12 rows leave
  // none. The last case starts from a previous level outside its table, and the draw must still
  // land inside.
  for (const Case& c : {Case{16, 3}, Case{12, 11}, Case{2, 0}, Case{1, 0}, Case{1, 5}}) {
    WriteTable("LevelData", Levels(c.levels));
    Restart();
    DataManager* manager = MakeManager();
    DataSetUp::Record(*manager).fakeLevel = c.previous;
    engine::LogCapture log;
    manager->Rules().DrawFakeLevel();
    EXPECT_TRUE(log.Contains("too few")) << c.levels;
    EXPECT_GE(manager->Record().fakeLevel, 0) << c.levels;
    EXPECT_LT(manager->Record().fakeLevel, c.levels) << c.levels;
    // A table of one row has nothing else to draw, so a repeat is allowed there.
    if (c.levels > 1) {
      EXPECT_NE(manager->Record().fakeLevel, c.previous) << c.levels;
    }
  }
}

TEST_F(DataManagerTest, AFakeLevelDrawOnAnEmptyTableIsLoggedAndChangesNothing) {
  WriteTable("LevelData", "[]");
  DataManager* manager = MakeManager();
  DataSetUp::Record(*manager).fakeLevel = 4;
  engine::LogCapture log;
  manager->Rules().DrawFakeLevel();
  EXPECT_TRUE(log.Contains("level table is empty"));
  // The old value stays even though no index is valid in an empty table.
  EXPECT_EQ(manager->Record().fakeLevel, 4);
}

TEST_F(DataManagerTest, ALookupPastTheEndOfATableIsLoggedAndGivesNothing) {
  DataManager* manager = MakeManager();
  engine::LogCapture log;
  // The fixture's level tables have one row each, so index 0 is the only valid one. The three
  // misses, one of them negative, each log one line.
  EXPECT_EQ(manager->Content().GetLevel(1), nullptr);
  EXPECT_EQ(manager->Content().GetLevel(-1), nullptr);
  EXPECT_EQ(manager->Content().GetHalloweenLevel(50), nullptr);
  EXPECT_EQ(log.Count("outside"), 3);
  EXPECT_NE(manager->Content().GetLevel(0), nullptr);
}

TEST_F(DataManagerTest, StoreAffordabilityComparesWithTheRowInForce) {
  WriteTable("ShopData", R"([{"price": 100}, {"price": 300}])");
  DataManager* manager = MakeManager();
  struct Case {
    int32_t gold, row;
    bool enough;
  };
  // A count past the table keeps to its last row.
  for (const Case& c : {Case{100, 0, true}, Case{99, 0, false}, Case{299, 1, false}, Case{300, 1, true},
                        Case{299, 7, false}, Case{300, 7, true}}) {
    DataSetUp::Record(*manager).gold = c.gold;
    DataSetUp::Record(*manager).buyShopCount = c.row;
    EXPECT_EQ(manager->Rules().CheckHaveEnoughGoldToBuyShop(), c.enough) << c.gold << " at row " << c.row;
  }
}

TEST_F(DataManagerTest, LevelUnlockAddsStartingItemsAsWornAndReachedOnesAsUnlocked) {
  // Item 3 also has count 0 but unlocks daily, so the level unlock must pass it over.
  WriteTable("ItemData", Table({Item(1, 1, 0), Item(2, 1, 3), Item(3, 2, 0)}));
  DataManager* manager = MakeManager();
  auto* ui = engine::GameObject::Create("ui")->AddComponent<FakeInterface>();
  manager->SetInterfaceHooks(ui);

  manager->Rules().UpdateLevelUnlockItem();
  ASSERT_EQ(manager->Record().collections.size(), 1u);
  EXPECT_EQ(manager->Record().collections[0].id, 1);
  EXPECT_EQ(manager->Record().collections[0].status, ItemStatus::HasUsed);
  EXPECT_EQ(manager->Record().collections[0].name, "n1");
  EXPECT_EQ(manager->Record().collections[0].displayName, "d1");
  EXPECT_EQ(manager->Record().collections[0].unlockType, ItemUnlockType::Level);

  DataSetUp::Record(*manager).level = 3;
  manager->Rules().UpdateLevelUnlockItem();
  EXPECT_EQ(manager->Record().collections.size(), 1u) << "count 3 is not below level 3";

  // The count must be strictly below the level, so an item with count 3 arrives at level 4.
  DataSetUp::Record(*manager).level = 4;
  manager->Rules().UpdateLevelUnlockItem();
  ASSERT_EQ(manager->Record().collections.size(), 2u);
  EXPECT_EQ(manager->Record().collections[1].id, 2);
  EXPECT_EQ(manager->Record().collections[1].status, ItemStatus::HasUnlocked);

  // Calling again at the same level must not add a second record for an item already held.
  manager->Rules().UpdateLevelUnlockItem();
  EXPECT_EQ(manager->Record().collections.size(), 2u);
  // The badge is refreshed by each of the four calls, including the two that added nothing.
  EXPECT_EQ(ui->collectionBadge, 4);
}

TEST_F(DataManagerTest, DailyUnlockAddsOneItemPerCallLowestCountFirst) {
  // Out of order in the table on purpose: the unlock orders by count.
  WriteTable("ItemData", Table({Item(12, 2, 2), Item(10, 2, 0), Item(11, 2, 1), Item(13, 2, 3)}));
  DataManager* manager = MakeManager();
  auto* ui = engine::GameObject::Create("ui")->AddComponent<FakeInterface>();
  manager->SetInterfaceHooks(ui);
  // Here a count equal to the login count is enough, unlike the level unlock. Counts 0, 1 and 2
  // are reached and 3 is not, so the fourth call finds nothing to add.
  DataSetUp::Record(*manager).dayLoginCount = 2;

  for (int call = 0; call < 4; ++call) manager->Rules().UpdateDailyRewardItem();

  EXPECT_EQ(ui->dailyPopups, (std::vector<int32_t>{10, 11, 12}));
  ASSERT_EQ(manager->Record().collections.size(), 3u);
  for (const SaveDataItem& entry : manager->Record().collections) EXPECT_EQ(entry.status, ItemStatus::HasUnlocked);
  EXPECT_EQ(ui->dailyBadge, 4) << "the badge is refreshed by every call";
}

TEST_F(DataManagerTest, UnlocksWithoutAnInterfaceSkipTheInterfaceCalls) {
  WriteTable("ItemData", Table({Item(1, 1, 0), Item(10, 2, 0)}));
  DataManager* manager = MakeManager();
  {
    auto* ui = engine::GameObject::Create("ui")->AddComponent<FakeInterface>();
    manager->SetInterfaceHooks(ui);
    // The manager is not told that its interface is gone; it still has to notice this after the
    // frame, and add both items without calling the destroyed component.
    engine::Destroy(ui->gameObject());
    engine_->Frame(1.0f / 60);
  }
  manager->Rules().UpdateLevelUnlockItem();
  manager->Rules().UpdateDailyRewardItem();
  EXPECT_EQ(manager->Record().collections.size(), 2u);
}

TEST_F(DataManagerTest, TheNextLevelItemIsTheLowestCountNotBelowTheLevel) {
  WriteTable("ItemData", Table({Item(8, 1, 8), Item(3, 1, 3), Item(5, 1, 5), Item(6, 1, 5), Item(9, 2, 5)}));
  DataManager* manager = MakeManager();
  // Count 3 is already below the level, and item 9 has a fitting count but unlocks daily. That
  // leaves items 5 and 6 at count 5 and item 8 at count 8.
  DataSetUp::Record(*manager).level = 5;
  const ItemData* next = manager->Rules().GetCurItemLevel();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, 5) << "count 5, first of the tie in table order";

  // An item that is held no longer counts as next, so the other half of the tie moves up. Once the
  // remaining level items are granted, item 9 alone is left and the answer is null.
  manager->Rules().GrantItem(*manager->Content().FindItem(5), ItemStatus::HasClaim);
  EXPECT_EQ(manager->Rules().GetCurItemLevel()->id, 6);
  for (int id : {3, 6, 8}) manager->Rules().GrantItem(*manager->Content().FindItem(id), ItemStatus::HasClaim);
  EXPECT_EQ(manager->Rules().GetCurItemLevel(), nullptr);
}

TEST_F(DataManagerTest, AGrantRaisesTheItemsOneRecordAndNeverLowersIt) {
  WriteTable("ItemData", Table({Item(4, 1, 9), Item(7, 1, 9)}));
  DataManager* manager = MakeManager();
  const ItemData& item = *manager->Content().FindItem(4);
  struct Step {
    ItemStatus granted, expected;
  };
  // The steps run on one record, so each expectation depends on the grants before it. HasUsed
  // ranks above HasClaim: the fourth grant changes nothing, while item 7, which has no record yet,
  // does take HasClaim.
  for (const Step& step : {Step{ItemStatus::Locked, ItemStatus::Locked},
                           Step{ItemStatus::HasUnlocked, ItemStatus::HasUnlocked},
                           Step{ItemStatus::HasUsed, ItemStatus::HasUsed},
                           Step{ItemStatus::HasClaim, ItemStatus::HasUsed},
                           Step{ItemStatus::HasUnlocked, ItemStatus::HasUsed}}) {
    manager->Rules().GrantItem(item, step.granted);
    const SaveDataItem* record = manager->Record().FindCollectionItem(4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->status, step.expected);
  }
  manager->Rules().GrantItem(*manager->Content().FindItem(7), ItemStatus::HasClaim);
  ASSERT_EQ(manager->Record().collections.size(), 2u) << "one record per id";
  EXPECT_EQ(manager->Record().collections[0].id, 4);
  EXPECT_EQ(manager->Record().collections[1].status, ItemStatus::HasClaim);
}

TEST_F(DataManagerTest, GoldWritesRecordTheOldBalanceAndTellEveryListenerInOrder) {
  DataManager* manager = MakeManager();
  std::vector<std::string> calls;
  // The subscription object is kept because it is the handle that ends the listening; resetting
  // the store's one below silences that listener and leaves the top bar's in place.
  engine::Subscription topBar =
      manager->SubscribeGoldChange([&] { calls.push_back("top bar " + std::to_string(manager->GoldBefore())); });
  engine::Subscription store =
      manager->SubscribeGoldChange([&] { calls.push_back("store " + std::to_string(manager->Gold())); });

  manager->SetGold(40);
  manager->SetGold(40);
  // The first listener already reads the old balance 0 while the second reads the new 40, so both
  // values are set before anyone is told. Setting 40 again still calls both.
  EXPECT_EQ(calls, (std::vector<std::string>{"top bar 0", "store 40", "top bar 40", "store 40"}));
  EXPECT_EQ(manager->GoldBefore(), 40) << "an unchanged value still sets GoldBefore";

  store.Reset();
  calls.clear();
  manager->SetGold(15);
  EXPECT_EQ(calls, (std::vector<std::string>{"top bar 40"}));
  EXPECT_EQ(manager->Record().gold, 15);
}

TEST_F(DataManagerTest, TheEndlessGiftPointIsTheNextMultipleOfTenAboveTheBest) {
  DataManager* manager = MakeManager();
  // The gift point lies strictly above the best score, so a best of exactly 10 gives 20. This
  // matches (best / 10 + 1) * 10 in whole numbers: 19 gives 1 + 1, then 20.
  const std::pair<int32_t, int32_t> cases[] = {{0, 10}, {9, 10}, {10, 20}, {15, 20}, {19, 20}, {20, 30}};
  for (auto [best, gift] : cases) {
    DataSetUp::Record(*manager).besScoreEndlessMode = best;
    EXPECT_EQ(manager->Rules().GetGiftPointEndlessMode(), gift) << best;
  }
}

TEST_F(DataManagerTest, TrackOperationsAddToTheFirstCounterOfTheirTypeOnly) {
  DataManager* manager = MakeManager();
  PlayerData& data = DataSetUp::Record(*manager);
  // Two counters share UseCoin to show that the second is left alone, and CollectionCoin has none,
  // so its 50 goes nowhere.
  data.playerEventDatas = {{EventType::LevelCompleted, 1}, {EventType::UseCoin, 0}, {EventType::UseCoin, 0}};
  manager->Rules().TrackGameEvent(EventType::UseCoin, 250);
  manager->Rules().TrackGameEvent(EventType::CollectionCoin, 50);
  EXPECT_EQ(data.playerEventDatas[1].value, 250);
  EXPECT_EQ(data.playerEventDatas[2].value, 0);
  EXPECT_EQ(data.playerEventDatas.size(), 3u) << "no counter is made for an absent type";

  manager->Rules().TrackHalloweenGameEvent(HalloweenEventType::BuyShopPack, 1);
  EXPECT_EQ(data.playerHlwEventDatas[2].value, 1);
  manager->Rules().TrackChristmasGameEvent(ChristmasEventType::CompleteAllEvent, 2);
  manager->Rules().TrackChristmasGameEvent(ChristmasEventType::BuyShopPack, 1);
  // The fixture's Christmas table has only types 0 and 4, so CompleteAllEvent sits at index 1 and
  // the BuyShopPack progress finds no counter.
  ASSERT_EQ(data.playerChristmasEventDatas.size(), 2u);
  EXPECT_EQ(data.playerChristmasEventDatas[1].value, 2);
  EXPECT_EQ(data.playerChristmasEventDatas[0].value, 0);
}

TEST_F(DataManagerTest, TheRecordIsSavedOnPauseOnQuitAndOnEveryGameplaySceneLoad) {
  engine::SceneManager::Register(DataManager::kGameplayScene, [] {});
  engine::SceneManager::Register("Loading", [] {});
  // The manager has to survive scene loads, because the same pointer is used after each load
  // below.
  DataManager* manager = MakeManager(/*surviveLoads=*/true);

  // SetGold changes the record in memory only; Stored() reads the preference store, so the two
  // differ until something saves.
  manager->SetGold(1);
  engine::Application::Pause(false);
  EXPECT_EQ(Stored()->gold, 0) << "coming back from the background saves nothing";
  engine::Application::Pause(true);
  EXPECT_EQ(Stored()->gold, 1);

  manager->SetGold(2);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  EXPECT_EQ(Stored()->gold, 2);
  manager->SetGold(3);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  EXPECT_EQ(Stored()->gold, 3) << "a reload ends an attempt";
  manager->SetGold(4);
  // Loading any other scene must not save, so the store stays at 3 while the record already holds
  // 4, until quitting writes it.
  engine::SceneManager::LoadScene("Loading");
  EXPECT_EQ(Stored()->gold, 3);

  engine::Application::Quit();
  EXPECT_EQ(Stored()->gold, 4);
  engine::Application::ResetQuit();
  engine::Application::Pause(false);
  EXPECT_EQ(DataManager::Instance(), manager) << "the manager survived every load";
}

}  // namespace
}  // namespace game::test
