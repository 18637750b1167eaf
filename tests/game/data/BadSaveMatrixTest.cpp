// The bad-input matrix of the save. Each row damages the preference files or the stored record of
// a player who has progress, starts the game again, and states the clear error the start must log
// and the progress (gold, level, collection) it must keep: the last save when the damage left it
// readable, else the save before it, which both backups hold.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iostream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/game/data/DataFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// The three values the matrix compares. The collection is held only as its number of items, so a
// row does not notice which items were kept, just how many.
struct Progress {
  int32_t gold;
  int32_t level;
  size_t collection;
};
// The two saves differ in every field, so a result shows which save each value came from: gold 700
// with level 12 and 3 items means that only the gold fell back to the save before.
constexpr Progress kPrevious{700, 11, 2};
constexpr Progress kLatest{777, 12, 3};
// What a start gives when neither file holds a readable record.
constexpr Progress kFresh{0, 0, 0};
// Limit for stored counts. It lies below the 32-bit maximum: a stored 2147483647 is reported and
// brought down to it.
constexpr int32_t kMax = PlayerData::kMaxCount;

class BadSaveMatrixTest : public DataFixture {
 public:
  /// A career of three saves: the first start, then kPrevious, then kLatest; the game is then
  /// shut and the store closed, ready to be damaged.
  void PlayCareer() {
    DataManager* manager = MakeManager();
    // The order decides what the backups hold. The save of kLatest comes last, so the record
    // before it, the one a backup can give back, is kPrevious.
    for (const Progress& p : {kPrevious, kLatest}) {
      manager->SetGold(p.gold);
      manager->SetCurLevel(p.level);
      DataSetUp::Record(*manager).collections.resize(p.collection);
      // Ids run from 100 upwards, so kLatest holds 100, 101 and 102. The row that stores an item
      // twice counts on 100 being the first.
      for (size_t i = 0; i < p.collection; ++i)
        DataSetUp::Record(*manager).collections[i].id = 100 + static_cast<int>(i);
      manager->Save();
    }
    // Taken while the manager still runs, because the rows build their damaged records from this
    // text after the shutdown.
    latestText_ = manager->Record().ToJsonText();
    Shut();
  }

  // The engine goes first and the store second, the reverse of Start. Damage to the files must
  // wait until both are gone, or an open store could write over it.
  void Shut() {
    engine_.reset();
    PlayerPrefs::Close();
  }

  fs::path File() const { return DataDir() / "prefs.json"; }
  fs::path Backup() const { return DataDir() / "prefs.json.bak"; }
  // A missing file reads as an empty text, so callers cannot tell the two apart.
  std::string Read(const fs::path& file) const { return engine::AtomicFile::Read(file).value_or(""); }
  // Writes straight to the path, replacing the whole content of that one file and leaving its
  // backup alone. The stream is a temporary, so the bytes are flushed and the file closed when the
  // statement ends.
  void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }

  /// Stores `text` as the record in an otherwise good preference file.
  void StoreRecord(const std::string& text) {
    // Goes through the store itself, so the file around the record stays well formed and the
    // stored backup key is not set here. A failed assertion returns from this helper only, not
    // from the test that called it.
    ASSERT_TRUE(PlayerPrefs::Open(DataDir()));
    PlayerPrefs::SetString(RecordStore::kPlayerDataKey, text);
    PlayerPrefs::Close();
  }
  /// The last saved record with `text` added after its last field.
  void StoreLatestWithText(const std::string& text) {
    std::string record = latestText_;
    // Inserts before the closing brace, so `text` must begin with a comma: {"gold":777} with
    // ,"gold":5 becomes {"gold":777,"gold":5}. Editing the text allows a repeated key, which a
    // parsed object could not hold.
    record.insert(record.size() - 1, text);
    StoreRecord(record);
  }
  /// The last saved record with `key` set to `value`.
  void StoreLatestWith(const char* key, const Json& value) {
    // Adds the key when the record lacks it. The type of `value` is kept: passing "777" stores a
    // JSON string, passing 777 a number.
    Json record = Json::parse(latestText_);
    record[key] = value;
    StoreRecord(record.dump());
  }

  // The store opens before the manager is made, since the manager loads its record from it. The
  // function returns a value, so it can only use EXPECT, and a failed opening does not stop the
  // test. Each start gives a new manager, so pointers from before a Shut are not to be used again.
  DataManager* Start() {
    EXPECT_TRUE(PlayerPrefs::Open(DataDir()));
    engine_ = std::make_unique<engine::Engine>();
    return MakeManager();
  }

  // JSON text of the kLatest save. It is empty until PlayCareer has run, and the helpers that edit
  // it need it filled.
  std::string latestText_;
};

// One row. `apply` runs while the store is closed, `error` need only be part of a log line, and
// `kept` may mix values of both saves. `alsoHolds` adds a check on the loaded manager and is
// skipped when null.
struct SaveCase {
  const char* damage;
  std::function<void(BadSaveMatrixTest&)> apply;
  const char* error;  ///< in the log of the start
  Progress kept;
  std::function<void(const DataManager&)> alsoHolds = nullptr;
};

// Deep(2) is [[]]. The brackets balance, so the text is valid JSON and its depth is the only
// reason to refuse it.
std::string Deep(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Every row starts from a new career, so no damage carries over to the next one.
TEST_F(BadSaveMatrixTest, EachDamageIsLoggedAndKeepsTheProgressItCan) {
  // The rows tell two kinds of bad value apart. One that cannot be read as its type, such as gold
  // 1e12, falls back to the previous save's 700 for that field alone. One that reads but is out of
  // range, such as gold -5, is moved to the nearest limit, here 0.
  const SaveCase cases[] = {
      // --- the preference file ---
      {"prefs.json loses its last byte",
       [](auto& t) {
         std::string text = t.Read(t.File());
         t.Write(t.File(), text.substr(0, text.size() - 1));
       },
       "does not parse", kPrevious},
      {"prefs.json emptied", [](auto& t) { t.Write(t.File(), ""); }, "does not parse", kPrevious},
      {"prefs.json nested 100000 deep", [](auto& t) { t.Write(t.File(), Deep(100000)); },
       "nested deeper than 64 levels", kPrevious},
      {"prefs.json of 20 MB", [](auto& t) { t.Write(t.File(), "\"" + std::string(20u << 20, 'x') + "\""); },
       "more than the", kPrevious},
      {"prefs.json not an object", [](auto& t) { t.Write(t.File(), "[1, 2]"); }, "not a JSON object", kPrevious},
      {"prefs.json deleted", [](auto& t) { fs::remove(t.File()); }, "loaded from the backup", kPrevious},
      {"prefs.json and its backup both damaged",
       [](auto& t) {
         // With the main file and the backup file both cut short no record is left, so this is the
         // row that expects kFresh.
         t.Write(t.File(), "{\"PlayerData\": ");
         t.Write(t.Backup(), "{");
       },
       "does not read either", kFresh},
      // --- the record inside a good file ---
      {"record truncated", [](auto& t) { t.StoreRecord(t.latestText_.substr(0, 40)); }, "loaded the backup", kPrevious},
      {"record of {}", [](auto& t) { t.StoreRecord("{}"); }, "lacks gold, level, collections", kPrevious},
      {"record not an object", [](auto& t) { t.StoreRecord("[]"); }, "is not a JSON object", kPrevious},
      {"record nested 100000 deep", [](auto& t) { t.StoreLatestWithText(",\"deep\":" + Deep(100000)); },
       "nested deeper than 64 levels", kLatest},
      {"an extra key nested 65 deep", [](auto& t) { t.StoreLatestWithText(",\"deep\":" + Deep(65)); },
       "nested deeper than 64 levels", kLatest},
      {"prefs.json with a key holding a byte that is not UTF-8",
       [](auto& t) { t.Write(t.File(), "{\"\xff\": \"1\", " + t.Read(t.File()).substr(1)); }, "not UTF-8", kLatest},
      {"prefs.json with an extra key nested 65 deep",
       [](auto& t) { t.Write(t.File(), "{\"deep\": " + Deep(65) + ", " + t.Read(t.File()).substr(1)); },
       "nested deeper than 64 levels", kLatest},
      {"gold past the range of any number",
       [](auto& t) {
         // The number is put in as text because 1e400 is too large for a double, so no parsed
         // value could carry it.
         std::string text = t.latestText_;
         // 7 is the length of "gold": with its quotes and colon, so the position is that of the
         // first digit. The digits up to the next comma are replaced, which needs another field
         // after the gold.
         size_t gold = text.find("\"gold\":") + 7;
         text.replace(gold, text.find(',', gold) - gold, "1e400");
         t.StoreRecord(text);
       },
       "(gold)",
       {kPrevious.gold, kLatest.level, kLatest.collection}},
      {"gold stored twice", [](auto& t) { t.StoreLatestWithText(",\"gold\":5"); },
       "is repeated; its first value is kept", kLatest},
      {"one item stored twice",
       [](auto& t) {
         // The stored list then has four entries with item 100 at both ends. Keeping kLatest's
         // count of 3 proves that the repeated one was dropped.
         Json record = Json::parse(t.latestText_);
         record["collections"].push_back(record["collections"][0]);
         t.StoreRecord(record.dump());
       },
       "holds item 100 twice", kLatest},
      {"both records in prefs.json damaged, the backup file good",
       [](auto& t) { t.Write(t.File(), R"({"PlayerData": "{\"gold\":", "PlayerData.backup": "{\"gold\":"})"); },
       "loaded the backup file's record", kPrevious},
      {"no record in prefs.json, the backup file good", [](auto& t) { t.Write(t.File(), "{}"); },
       "loaded the backup file's record", kPrevious},
      {"gold of the wrong type",
       [](auto& t) { t.StoreLatestWith("gold", "777"); },
       "do not read as their types (gold)",
       {kPrevious.gold, kLatest.level, kLatest.collection}},
      {"collections of the wrong type",
       [](auto& t) { t.StoreLatestWith("collections", Json::object()); },
       "(collections)",
       {kLatest.gold, kLatest.level, kPrevious.collection}},
      {"level of the wrong type",
       [](auto& t) { t.StoreLatestWith("level", "12"); },
       "(level)",
       {kLatest.gold, kPrevious.level, kLatest.collection}},
      {"level -1",
       [](auto& t) { t.StoreLatestWith("level", -1); },
       "the stored level -1 is outside",
       {kLatest.gold, 0, kLatest.collection}},
      {"gold at the integer limit",
       [](auto& t) { t.StoreLatestWith("gold", 2147483647); },
       "the stored gold 2147483647",
       {kMax, kLatest.level, kLatest.collection}},
      {"gold below 0",
       [](auto& t) { t.StoreLatestWith("gold", -5); },
       "the stored gold -5",
       {0, kLatest.level, kLatest.collection}},
      {"gold past 32 bits",
       [](auto& t) { t.StoreLatestWith("gold", 1e12); },
       "(gold)",
       {kPrevious.gold, kLatest.level, kLatest.collection}},
      {"Halloween level 60", [](auto& t) { t.StoreLatestWith("hlwLevel", 60); }, "the stored hlwLevel 60", kLatest,
       [](const DataManager& dm) { EXPECT_NE(dm.Content().GetHalloweenLevel(dm.Record().hlwLevel), nullptr); }},
      {"level past the table with a replayed level outside it", [](auto& t) { t.StoreLatestWith("fakeLevel", 99); },
       "the stored fakeLevel 99 is outside the level table", kLatest,
       [](const DataManager& dm) { EXPECT_NE(dm.Content().GetLevel(dm.Rules().NormalLevelIndex()), nullptr); }},
      {"login day count at the integer limit", [](auto& t) { t.StoreLatestWith("dayLoginCount", 2147483647); },
       "the stored dayLoginCount 2147483647", kLatest,
       [](const DataManager& dm) { EXPECT_LE(dm.Record().dayLoginCount, kMax); }},
      {"mission counter at the integer limit",
       [](auto& t) { t.StoreLatestWith("playerEventDatas", Json::parse(R"([{"type": 0, "value": 2147483647}])")); },
       "the stored mission counter 2147483647", kLatest,
       [](const DataManager& dm) { EXPECT_EQ(dm.Record().playerEventDatas.at(0).value, kMax); }},
      {"store cool-down far in the future", [](auto& t) { t.StoreLatestWith("timeCdWatchAds", 9e18); },
       "the stored timeCdWatchAds", kLatest,
       [](const DataManager& dm) { EXPECT_LE(dm.Record().timeCdWatchAds, PlayerData::kMaxUnixSeconds); }},
      {"collection status outside the enumeration",
       [](auto& t) {
         Json record = Json::parse(t.latestText_);
         record["collections"][0]["status"] = 9;
         t.StoreRecord(record.dump());
       },
       "the stored collection status 9", kLatest},
  };

  int clearErrors = 0, progressKept = 0, total = 0;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.damage);
    // The framework calls SetUp and TearDown once per test, not per row, so the loop does it by
    // hand. The first TearDown ends the framework's own SetUp, and its final TearDown ends the
    // last row's.
    TearDown();
    SetUp();
    PlayCareer();
    c.apply(*this);
    std::string_view expectedError = c.error;
    // Capturing begins after the career and the damage, so a line logged by those cannot pass for
    // the start's error. It must precede Start, which opens the store as well as loading the
    // record.
    engine::LogCapture log;
    DataManager* dm = Start();
    ++total;
    bool clear = log.Contains(expectedError);
    EXPECT_TRUE(clear) << "expected a log line with: " << expectedError;
    // Read before the Save below, so these are the values the start itself arrived at.
    Progress got{dm->Record().gold, dm->Record().level, dm->Record().collections.size()};
    bool kept = got.gold == c.kept.gold && got.level == c.kept.level && got.collection == c.kept.collection;
    EXPECT_TRUE(kept) << "kept gold " << got.gold << ", level " << got.level << ", " << got.collection << " items";
    if (c.alsoHolds) c.alsoHolds(*dm);
    clearErrors += clear;
    progressKept += kept;
    // Whatever the damage, the next start finds a record that reads cleanly.
    dm->Save();
    Shut();
    // Opens the store without a manager, so the text checked is what the save wrote and not
    // something a second start has repaired.
    ASSERT_TRUE(PlayerPrefs::Open(DataDir()));
    EXPECT_TRUE(PlayerData::Read(PlayerPrefs::GetString(RecordStore::kPlayerDataKey)).Clean());
    PlayerPrefs::Close();
  }
  // The totals are for the reader of the output. The checks above have already failed the test if
  // a row went wrong.
  std::cout << "save matrix: " << total << " cases, " << clearErrors << " with their clear error, " << progressKept
            << " keeping the progress expected\n";
}

TEST_F(BadSaveMatrixTest, ADamagedTextIsKeptAsideWholeAndNeverBecomesTheBackup) {
  PlayCareer();
  // Valid JSON of the right shape with one value of the wrong type, so the text parses and yet
  // must not count as a good record.
  const std::string damaged = R"({"gold": "777", "level": 12, "collections": []})";
  StoreRecord(damaged);
  DataManager* dm = Start();
  // The key ends in the current time, asked for after the start, so the test needs Now() to give
  // the same value it gave during the start.
  std::string aside = RecordStore::kCorruptKeyPrefix + std::to_string(DataManager::Now());
  EXPECT_EQ(PlayerPrefs::GetString(aside), damaged) << "kept aside before the start's save";
  EXPECT_EQ(Stored(RecordStore::kBackupKey)->level, kPrevious.level) << "the backup is still the good record";
  // A save may pass the current record on to the backup, so one save is not enough to show that
  // the damaged text never gets there. The gold changes each time to give every save something new
  // to store.
  for (int save = 0; save < 3; ++save) {
    dm->SetGold(dm->Gold() + 1);
    dm->Save();
    EXPECT_NE(PlayerPrefs::GetString(RecordStore::kBackupKey), damaged);
  }
  EXPECT_EQ(PlayerPrefs::GetString(aside), damaged) << "and still there after later saves";

  TearDown();
  SetUp();
  PlayCareer();
  // An empty object parses without error but lacks the fields of a record.
  StoreRecord("{}");
  dm = Start();
  dm->Save();
  EXPECT_EQ(Stored(RecordStore::kBackupKey)->gold, kPrevious.gold) << "an emptied record never replaces the backup";
}

TEST_F(BadSaveMatrixTest, TwoDamagedFilesInOneSecondAreBothKeptAside) {
  PlayCareer();
  for (const char* text : {"first damage", "second damage"}) {
    // Both damages meet the same file name, and the starts follow at once, so the copies need
    // names that differ even within one second.
    Write(File(), text);
    Start();
    Shut();
  }
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(DataDir()))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) kept.push_back(Read(e.path()));
  // A directory is listed in no fixed order, so the texts are sorted before they are compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(BadSaveMatrixTest, ADamagedFileNeverOverwritesTheBackupFileHoldingTheOnlyGoodRecord) {
  PlayCareer();
  // Both records inside the file break off after "gold":, which leaves the backup file as the one
  // place with a good record.
  Write(File(), R"({"PlayerData": "{\"gold\":", "PlayerData.backup": "{\"gold\":"})");
  DataManager* dm = Start();
  for (int save = 0; save < 3; ++save) {
    dm->SetGold(dm->Gold() + 1);
    dm->Save();
    // Read from disk after each save, because any one of them could replace the backup with the
    // damaged file.
    Json backupFile = Json::parse(Read(Backup()));
    EXPECT_TRUE(PlayerData::Read(backupFile[RecordStore::kPlayerDataKey].get<std::string>()).Clean())
        << "after save " << save;
  }
  Shut();
  // The good record had 700 gold and three saves added 1 each, so a new start must find 703.
  EXPECT_EQ(Start()->Gold(), kPrevious.gold + 3);
}

TEST_F(BadSaveMatrixTest, OnlyTheNewestCopiesSetAsideAreKept) {
  PlayCareer();
  const std::vector<std::string> damages = {"first", "second", "third", "fourth", "fifth"};
  for (const std::string& damage : damages) {
    Write(File(), damage);
    Start();
    Shut();
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(DataDir()))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) files.push_back(Read(e.path()));
  // Sorted by text, not by age: of the five damages the last three remain, in the order fifth,
  // fourth, third.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"fifth", "fourth", "third"}));

  for (const std::string& damage : damages) {
    // The second half does the same to the record inside a good file. Its copies are set aside as
    // keys in the store, not as files, and the same limit of three applies to them.
    StoreRecord("{\"gold\": \"" + damage + "\"}");
    Start();
    Shut();
  }
  ASSERT_TRUE(PlayerPrefs::Open(DataDir()));
  std::vector<std::string> records;
  for (const std::string& key : PlayerPrefs::Keys())
    if (key.rfind(RecordStore::kCorruptKeyPrefix, 0) == 0) records.push_back(PlayerPrefs::GetString(key));
  std::sort(records.begin(), records.end());
  EXPECT_EQ(records, (std::vector<std::string>{R"({"gold": "fifth"})", R"({"gold": "fourth"})", R"({"gold": "third"})"}));
}

TEST_F(BadSaveMatrixTest, AFailedWriteIsReportedAndStaysPendingUntilAWriteSucceeds) {
  struct Case {
    const char* refusal;
    std::function<void(const fs::path& tmp)> refuse;
  };
  const Case cases[] = {
      // Either makes every write fail, even for root.
      {"a folder where the temporary file goes", [](const fs::path& tmp) { fs::create_directories(tmp); }},
      {"a full disk", [](const fs::path& tmp) { fs::create_symlink("/dev/full", tmp); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    TearDown();
    SetUp();
    PlayCareer();
    // The start comes before the obstacle, so loading works and only the later writes fail.
    DataManager* dm = Start();
    const fs::path tmp = DataDir() / "prefs.json.tmp";
    c.refuse(tmp);
    engine::LogCapture log;
    dm->SetGold(5000);
    EXPECT_FALSE(dm->Save());
    EXPECT_FALSE(dm->RecordReachedDisk());
    EXPECT_TRUE(log.Contains("could not be saved"));
    // The obstacle is put up again for the second attempt. Creating a link where one exists
    // throws, so the full-disk case relies on the failed save having removed it.
    c.refuse(tmp);
    EXPECT_FALSE(dm->Save()) << "the same record: still not on disk, still tried";
    // Removes a folder or the link itself, never what the link points to, and does nothing if the
    // path is already clear.
    fs::remove_all(tmp);
    // Nothing was changed since the failure. The save must still write, because the record has not
    // reached the disk.
    EXPECT_TRUE(dm->Save());
    EXPECT_TRUE(dm->RecordReachedDisk());
    Shut();
    dm = Start();
    EXPECT_EQ(dm->Gold(), 5000);
  }
}

TEST_F(BadSaveMatrixTest, CountsSaturateInsteadOfOverflowing) {
  PlayCareer();
  StoreLatestWith("playerEventDatas", Json::parse(R"([{"type": 0, "value": 5}])"));
  DataManager* dm = Start();
  dm->SetGold(2147483647);
  EXPECT_EQ(dm->Gold(), kMax);
  // Counting on from the limit must stay at it. Without the cap the gold would rise by 1000.
  dm->SetGold(dm->Gold() + 1000);
  EXPECT_EQ(dm->Gold(), kMax);
  // The counter starts at 5, and 5 + 2147483647 is 2147483652, past what 32 bits can hold, so a
  // plain addition would wrap or be undefined.
  dm->Rules().TrackGameEvent(EventType::LevelCompleted, 2147483647);
  dm->Rules().TrackGameEvent(EventType::LevelCompleted, 2147483647);
  EXPECT_EQ(dm->Record().playerEventDatas[0].value, kMax);
  dm->SetCurLevel(2147483647);
  dm->SetCurLevel(dm->CurLevel() + 1);
  EXPECT_EQ(dm->CurLevel(), kMax);
  DataSetUp::Record(*dm).dayLoginCount = kMax;
  SetToday(2026, 3, 11);
  // The new day still counts as new and gives true, though the number of days can no longer rise.
  EXPECT_TRUE(dm->Rules().CountDay());
  EXPECT_EQ(dm->Record().dayLoginCount, kMax);
}

}  // namespace
}  // namespace game::test
