// The rules every screen changes the record through: each kind of claim pays exactly once, and
// what it paid is in the record the moment it is claimed, so a game closed right after the claim
// (or killed once the frame has ended) finds it all again when the record is read back from
// disk. The design's numbers are written here as the design gives them.

#include "game/data/GameRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "tests/game/data/DataFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

/// The tables of every claim: store items (unlock 3), a daily item (2), a no-ads bonus (4), the
/// packs' items, missions and the two tracks with a gold step, an item step and complete-all.
const char* kRulesTables[][2] = {
    {"ItemData", R"([
      {"id": 101, "name": "cat_1", "type": 1, "unlocktype": 1, "count": 0, "displayname": "Tabby"},
      {"id": 301, "name": "cat_7", "type": 1, "unlocktype": 3, "count": 0, "displayname": "Store cat"},
      {"id": 201, "name": "cat_3", "type": 1, "unlocktype": 2, "count": 2, "displayname": "Daily cat"},
      {"id": 401, "name": "acc_4", "type": 2, "unlocktype": 4, "count": 0, "displayname": "No-ads hat"},
      {"id": 131, "name": "h1", "type": 1, "unlocktype": 5, "count": 0, "displayname": "h1"},
      {"id": 223, "name": "h2", "type": 2, "unlocktype": 5, "count": 0, "displayname": "h2"},
      {"id": 334, "name": "h3", "type": 3, "unlocktype": 5, "count": 0, "displayname": "h3"},
      {"id": 170, "name": "c1", "type": 1, "unlocktype": 8, "count": 0, "displayname": "c1"},
      {"id": 367, "name": "c2", "type": 3, "unlocktype": 8, "count": 0, "displayname": "c2"},
      {"id": 171, "name": "c3", "type": 1, "unlocktype": 7, "count": 0, "displayname": "c3"},
      {"id": 252, "name": "c4", "type": 2, "unlocktype": 7, "count": 0, "displayname": "c4"},
      {"id": 368, "name": "c5", "type": 3, "unlocktype": 7, "count": 0, "displayname": "c5"},
      {"id": 601, "name": "hstep", "type": 1, "unlocktype": 6, "count": 0, "displayname": "step item"}])"},
    {"ShopData", R"([{"price": 100, "ad": 40}, {"price": 300, "ad": 60}])"},
    {"WinRewardData", R"([{"level": 1, "gold": 50}, {"level": 2, "gold": 70}, {"level": 3, "gold": 90}])"},
    {"HalloweenWinRewardData", R"([{"level": 1, "gold": 60}, {"level": 2, "gold": 80}])"},
    {"EventData", R"([{"id": 11, "diff": 1, "detail": "Win 1 level", "value": 1, "type": 0, "reward": 25}])"},
    {"HalloweenEventData", R"([{"id": 1, "detail": "a", "value": 1, "type": 0, "rewardtype": 0, "reward": 150},
                               {"id": 2, "detail": "b", "value": 1, "type": 0, "rewardtype": 1, "reward": 601},
                               {"id": 3, "detail": "all", "value": 1, "type": 3, "rewardtype": 0, "reward": 900}])"},
    {"ChristmasEventData", R"([{"id": 1, "detail": "a", "value": 1, "type": 0, "rewardtype": 0, "reward": 120},
                               {"id": 2, "detail": "all", "value": 1, "type": 4, "rewardtype": 0, "reward": 700}])"},
};

// Enough for the store draw's price of 100, so that case ends at 900 and the lower limit of zero
// plays no part.
constexpr int32_t kStartGold = 1000;

// Start builds a manager over whatever record is on disk, so a test that wants to see what was
// really saved calls Restart and then Start again. The base set-up runs before the tables are
// written, as WriteTable belongs to it.
class GameRulesTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    for (const auto& table : kRulesTables) WriteTable(table[0], table[1]);
  }

  /// A game started on the record as stored.
  DataManager& Start() {
    manager_ = MakeManager();
    return *manager_;
  }
  int64_t Now() const { return DataManager::Now(); }

  DataManager* manager_ = nullptr;
};

// Returns the value of the first counter of that type, or -1 when there is none, so a missing
// counter can be told from one that stands at 0.
int32_t CounterOf(const std::vector<PlayerEventData>& counters, EventType type) {
  for (const PlayerEventData& c : counters)
    if (c.type == type) return c.value;
  return -1;
}

// The comparison is by order, not equality: a status later in ItemStatus passes as well, so the
// checks below lean on the order of that enum. An empty collection holds nothing.
bool Holds(const PlayerData& record, int32_t id, ItemStatus status) {
  return std::any_of(record.collections.begin(), record.collections.end(),
                     [&](const SaveDataItem& s) { return s.id == id && s.status >= status; });
}

bool Has(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

/// One kind of claim: what makes it due, the claim itself, the gold it pays and what else the
/// record keeps of it.
struct ClaimCase {
  const char* name;
  // Runs before the balance is measured, so gold it earns itself is not part of the claim's
  // amount.
  std::function<void(DataManager&)> due;
  std::function<bool(DataManager&)> claim;  ///< whether it paid
  // The change in the balance, not a reward as such: 0 for claims that pay in items, -100 for the
  // store draw.
  int32_t gold;
  std::function<bool(const PlayerData&)> kept;
  /// What a second claim of the same thing tries, when it is not the claim itself: a won
  /// attempt is not won again, only its bonus could be asked for again.
  std::function<bool(DataManager&)> again;
};

// Takes the place of WinLevel in the win cases, because a second WinLevel would win the next level
// and rightly pay again.
bool ClaimWinBonusAgain(DataManager& dm) { return dm.Rules().ClaimWinBonus().paid; }

// Each row is run from a fresh record with 1000 gold. The endless amounts are the score times the
// claim's factor, 25 * 9 = 225 and 25 * 3 = 75. A win at level 0 pays from the row of 70 and, as
// the first win, six times that, 420; a win at level 1 pays the row of 90 once.
const ClaimCase kClaims[] = {
    {"a finished mission pays its gold",
     [](DataManager& dm) {
       // The set is drawn first, so that the completed level has a mission to count towards:
       // mission 11 asks for one.
       dm.Rules().RenewMissions();
       dm.Rules().TrackGameEvent(EventType::LevelCompleted, 1);
     },
     [](DataManager& dm) { return dm.Rules().ClaimMission(11).paid; }, 25,
     [](const PlayerData& p) { return Has(p.eventIdHasClaim, 11); }, nullptr},
    {"all missions done claim a store item",
     [](DataManager& dm) {
       // Id 0 stands for the whole set. The table has one mission, so one completed level finishes
       // it, and mission 11 itself need not be claimed beforehand. The item is 301, the table's
       // one row with unlock type 3.
       dm.Rules().RenewMissions();
       dm.Rules().TrackGameEvent(EventType::LevelCompleted, 1);
     },
     [](DataManager& dm) { return dm.Rules().ClaimMission(0).item != nullptr; }, 0,
     [](const PlayerData& p) { return Has(p.eventIdHasClaim, 0) && Holds(p, 301, ItemStatus::HasClaim); }, nullptr},
    {"a Halloween coin step pays its gold",
     [](DataManager& dm) { dm.Rules().TrackHalloweenGameEvent(HalloweenEventType::LevelCompleted, 1); },
     [](DataManager& dm) { return dm.Rules().ClaimStep<HalloweenTrack>(1).paid; }, 150,
     [](const PlayerData& p) { return Has(p.hlwEventIdHasClaim, 1); }, nullptr},
    {"a Halloween item step grants its item",
     [](DataManager& dm) { dm.Rules().TrackHalloweenGameEvent(HalloweenEventType::LevelCompleted, 1); },
     [](DataManager& dm) { return dm.Rules().ClaimStep<HalloweenTrack>(2).item != nullptr; }, 0,
     [](const PlayerData& p) { return Has(p.hlwEventIdHasClaim, 2) && Holds(p, 601, ItemStatus::HasClaim); }, nullptr},
    {"the Christmas complete-all step pays the last row",
     [](DataManager& dm) { dm.Rules().TrackChristmasGameEvent(ChristmasEventType::LevelCompleted, 1); },
     [](DataManager& dm) { return dm.Rules().ClaimStep<ChristmasTrack>(0).paid; }, 700,
     [](const PlayerData& p) { return Has(p.christmasEventIdHasClaim, 0); }, nullptr},
    {"the Halloween pack grants 131, 223 and 334", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().ClaimHalloweenPack().size() == 3; }, 0,
     [](const PlayerData& p) {
       // A grant of three counts as the claim; the second attempt must then return some other
       // number. The items are checked one by one because the size says nothing of which ones
       // came.
       return Holds(p, 131, ItemStatus::HasClaim) && Holds(p, 223, ItemStatus::HasClaim) &&
              Holds(p, 334, ItemStatus::HasClaim);
     },
     nullptr},
    {"the free Christmas pack grants 170 and 367", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().ClaimChristmasFreePack().size() == 2; }, 0,
     [](const PlayerData& p) {
       return p.hasClaimChristmasPackFree && Holds(p, 170, ItemStatus::HasClaim) && Holds(p, 367, ItemStatus::HasClaim);
     },
     nullptr},
    {"the Christmas pack grants 171, 252 and 368", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().ClaimChristmasPack().size() == 3; }, 0,
     [](const PlayerData& p) {
       return p.hasBuyChristmasPack && Holds(p, 171, ItemStatus::HasClaim) && Holds(p, 252, ItemStatus::HasClaim) &&
              Holds(p, 368, ItemStatus::HasClaim);
     },
     nullptr},
    {"a daily row whose day has come",
     [](DataManager& dm) { dm.Rules().GrantItem(*dm.Content().FindItem(201), ItemStatus::HasUnlocked); },
     [](DataManager& dm) { return dm.Rules().ClaimDailyRow(201); }, 0,
     [](const PlayerData& p) { return Holds(p, 201, ItemStatus::HasClaim); }, nullptr},
    {"an endless result of 25 for the ad pays nine times over",
     [](DataManager& dm) { dm.Rules().OpenEndlessResult(25); },
     [](DataManager& dm) { return dm.Rules().ClaimEndlessResult(9).paid; }, 25 * 9,
     [](const PlayerData& p) { return p.besScoreEndlessMode == 25; }, nullptr},
    {"an endless result of 25 pays three times over", [](DataManager& dm) { dm.Rules().OpenEndlessResult(25); },
     [](DataManager& dm) { return dm.Rules().ClaimEndlessResult(3).paid; }, 25 * 3,
     [](const PlayerData& p) { return p.besScoreEndlessMode == 25; }, nullptr},
    {"a later win pays the table's gold at the win", [](DataManager& dm) { dm.SetCurLevel(1); },
     [](DataManager& dm) { return dm.Rules().WinLevel(false) == 90; }, 90,
     [](const PlayerData& p) { return p.level == 2; }, ClaimWinBonusAgain},
    {"the first win pays six times the table's gold at the win", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().WinLevel(false) == 70 * 6; }, 70 * 6,
     [](const PlayerData& p) { return p.level == 1; }, ClaimWinBonusAgain},
    {"a later win's ad bonus adds the rest of six times over",
     [](DataManager& dm) {
       // Level 1 keeps the six-fold first win out of this case. The win's 90 is paid here, before
       // the balance is read, so the bonus claim adds 450 and the win comes to 540 in total.
       dm.SetCurLevel(1);
       dm.Rules().WinLevel(false);
     },
     [](DataManager& dm) { return dm.Rules().ClaimWinBonus().gold == 90 * 5; }, 90 * 5,
     [](const PlayerData& p) { return p.level == 2; }, nullptr},
    {"the store's rewarded gold starts the 300 s cool-down",
     [](DataManager& dm) { DataSetUp::Record(dm).timeCdWatchAds = DataManager::Now() - 300; },
     [](DataManager& dm) { return dm.Rules().ClaimStoreAdGold().gold == 40; }, 40,
     [](const PlayerData& p) { return p.timeCdWatchAds == DataManager::Now(); }, nullptr},
    {"the store draw takes the row's price and claims an item", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().DrawStoreItem() != nullptr; }, -100,
     [](const PlayerData& p) { return p.buyShopCount == 1 && Holds(p, 301, ItemStatus::HasClaim); }, nullptr},
    {"the no-ads pack turns ads off and claims its bonus", [](DataManager&) {},
     [](DataManager& dm) { return dm.Rules().ClaimNoAdsPack().size() == 1; }, 0,
     [](const PlayerData& p) { return p.hasRemovedAds && Holds(p, 401, ItemStatus::HasClaim); }, nullptr},
    {"the first gift is free", [](DataManager& dm) { dm.Rules().OfferGift(*dm.Content().FindItem(301)); },
     [](DataManager& dm) { return dm.Rules().ClaimGift(*dm.Content().FindItem(301)); }, 0,
     [](const PlayerData& p) { return !p.isFirstTimeOpenGift && Holds(p, 301, ItemStatus::HasClaim); }, nullptr},
};

/// How the game ends after the claim: closed at once (its quit saves), or killed without a quit
/// once the frame has ended.
enum class Ending { QuitAtOnce, KilledAfterTheFrame };

// The two endings put the saving in different places: with a quit no frame runs after the claim,
// and with a kill no quit runs, so each must get the record to disk without the other's help. Each
// pair of claim and ending starts from an empty data folder, so no row can lean on what an earlier
// one left.
TEST_F(GameRulesTest, EveryClaimPaysOnceAndSurvivesTheGameClosingAtAnyMoment) {
  for (const ClaimCase& c : kClaims) {
    for (Ending ending : {Ending::QuitAtOnce, Ending::KilledAfterTheFrame}) {
      SCOPED_TRACE(std::string(c.name) + (ending == Ending::QuitAtOnce ? ", quit at once" : ", killed after the frame"));
      // A fresh install: no record and none of its earlier copies.
      engine_.reset();
      // The engine and the preferences are let go before the folder is deleted, and Restart comes
      // after, so that the new game finds no record.
      engine::PlayerPrefs::Close();
      std::filesystem::remove_all(DataDir());
      Restart();
      DataManager& dm = Start();
      dm.SetGold(kStartGold);
      c.due(dm);
      // Read after due and not taken as 1000: the ad bonus case has 1090 by now and must end at
      // 1540.
      const int32_t gold = dm.Gold();
      ASSERT_TRUE(c.claim(dm)) << "the claim was due";
      EXPECT_EQ(dm.Gold(), gold + c.gold) << "paid in the claim's own step";
      if (ending == Ending::QuitAtOnce) {
        engine::Application::Quit();
        // Quit and its reset are static calls, not tied to one engine, so the request is cleared
        // before the next game starts.
        engine::Application::ResetQuit();
      } else {
        // One frame is the whole chance to save here, as no quit follows.
        engine_->Frame(1.0f / 60);
      }
      Restart();
      DataManager& again = Start();
      EXPECT_EQ(again.Gold(), gold + c.gold) << "the gold read back from disk";
      EXPECT_TRUE(c.kept(again.Record())) << "the claim read back from disk";
      // Asked of the restarted game, so a refusal that lived in memory alone would not be enough.
      EXPECT_FALSE((c.again ? c.again : c.claim)(again)) << "a second claim of the same thing";
      EXPECT_EQ(again.Gold(), gold + c.gold) << "and it paid nothing";
    }
  }
}

TEST_F(GameRulesTest, GoldIsSummedInSixtyFourBitsAndStaysWithinNothingAndTheCeiling) {
  DataManager& dm = Start();
  struct Case {
    int32_t balance;
    int64_t amount;
    int32_t after;
  };
  // 2,099,999,990 + 100 still fits in 32 bits, so that row tests the ceiling of 2,100,000,000
  // itself. 2^40 has nothing but zeros in its low 32 bits: cut to 32 bits it would be 0 and leave
  // the balance at 2,000,000,000, or at 5 in the last row.
  const Case cases[] = {
      {10, 5, 15},
      {10, -15, 0},
      {2'099'999'990, 100, 2'100'000'000},
      {2'000'000'000, int64_t{1} << 40, 2'100'000'000},
      {5, -(int64_t{1} << 40), 0},
  };
  for (const Case& c : cases) {
    dm.SetGold(c.balance);
    dm.Rules().AddGold(c.amount);
    EXPECT_EQ(dm.Gold(), c.after) << c.balance << " + " << c.amount;
  }
}

TEST_F(GameRulesTest, TheStoreAdCoolDownLastsThreeHundredSeconds) {
  DataManager& dm = Start();
  GameRules rules = dm.Rules();
  // With 299 s gone, 1 is left and nothing is paid; with 300 s gone, 0 is left and the claim pays.
  // That claim starts the wait anew, so the full 300 is left again.
  DataSetUp::Record(dm).timeCdWatchAds = Now() - 299;
  EXPECT_EQ(rules.StoreAdCooldownLeft(), 1);
  EXPECT_FALSE(rules.ClaimStoreAdGold().paid) << "a second short of the cool-down";
  DataSetUp::Record(dm).timeCdWatchAds = Now() - 300;
  EXPECT_EQ(rules.StoreAdCooldownLeft(), 0);
  EXPECT_TRUE(rules.ClaimStoreAdGold().paid);
  EXPECT_EQ(rules.StoreAdCooldownLeft(), 300);
}

TEST_F(GameRulesTest, TheMissionsLastThreeDays) {
  DataManager& dm = Start();
  GameRules rules = dm.Rules();
  ASSERT_TRUE(rules.RenewMissions()) << "a record without missions draws its first set";
  // 3 * 86,400 = 259,200, and the full span is left right after the draw.
  EXPECT_EQ(rules.MissionSecondsLeft(), 259'200);
  // With one second left the set stays; at exactly 259,200 it is due, so the limit itself counts
  // as over.
  DataSetUp::Record(dm).timeCdEvent = Now() - 259'199;
  EXPECT_FALSE(rules.RenewMissions());
  DataSetUp::Record(dm).timeCdEvent = Now() - 259'200;
  EXPECT_TRUE(rules.RenewMissions());
  EXPECT_EQ(dm.Record().timeCdEvent, Now());
}

TEST_F(GameRulesTest, TheWinBonusIsSixTimesTheWinAndPaidOnce) {
  DataManager& dm = Start();
  dm.SetCurLevel(1);
  GameRules rules = dm.Rules();
  const int32_t before = dm.Gold();
  EXPECT_EQ(rules.WinLevel(false), 90);
  // The offer names the total, 540, while the claim pays the difference, 540 - 90 = 450, as the
  // win itself has already put 90 in.
  EXPECT_EQ(rules.WinBonusOffered(), 90 * 6);
  EXPECT_EQ(rules.ClaimWinBonus().gold, 90 * 5);
  EXPECT_EQ(dm.Gold(), before + 90 * 6);
  EXPECT_FALSE(rules.ClaimWinBonus().paid);
  // -1 means no counter exists: this test does not call RenewMissions, so the gold won finds no
  // mission to count towards.
  EXPECT_EQ(CounterOf(dm.Record().playerEventDatas, EventType::CollectionCoin), -1)
      << "no coin mission drawn, nothing to count";
}

TEST_F(GameRulesTest, TheHalloweenLevelStopsAtTheFiftieth) {
  DataManager& dm = Start();
  // hlwLevel counts from 0, so the fiftieth level is 49. The first win moves 48 to 49, and the
  // second leaves it there.
  DataSetUp::Record(dm).hlwLevel = 48;
  dm.Rules().WinLevel(true);
  EXPECT_EQ(dm.Record().hlwLevel, 49);
  dm.Rules().WinLevel(true);
  EXPECT_EQ(dm.Record().hlwLevel, 49);
}

TEST_F(GameRulesTest, AnEndlessResultIsClaimedOnceWhicheverClaimComesFirst) {
  DataManager& dm = Start();
  GameRules rules = dm.Rules();
  rules.OpenEndlessResult(8);
  // Taken after the result is opened, so the difference is the claim's alone: 8 * 9 = 72, and a
  // second pay at three times would have added 24.
  const int32_t before = dm.Gold();
  EXPECT_EQ(rules.ClaimEndlessResult(9).gold, 72);
  EXPECT_FALSE(rules.ClaimEndlessResult(3).paid) << "x9 then x3";
  EXPECT_EQ(dm.Gold(), before + 72);
}

}  // namespace
}  // namespace game::test
