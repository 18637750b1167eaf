/*
 * Checks how the record store loads, saves and recovers the player record through the preference
 * store. A test usually seeds the preference keys, loads a store, changes its record and saves,
 * then reads the stored texts back through the fixture to compare them with what Save and
 * ReachedDisk claim. The recovery tests put unreadable text under the main key and expect it to be
 * kept under another key while the backup or a new record takes over. The last two tests take away
 * the place to write, to see that failure is reported.
 */
#include "game/data/RecordStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Trace.h"
#include "tests/game/data/DataFixture.h"

namespace game::test {
namespace {

using engine::PlayerPrefs;

/// The record store on its own: no data manager, no content, only the preference store.
class RecordStoreTest : public DataFixture {
 protected:
  static constexpr int64_t kNow = 1'773'144'000;  // noon UTC, 10 March 2026

  /// A store loaded from the preference store as it is now; fails the test on a load problem.
  RecordStore Loaded() {
    // The check on the problems can't be an ASSERT, because those return without a value and this
    // method has to return a store.
    RecordStore store;
    std::vector<std::string> problems;
    store.Load(kNow, problems);
    EXPECT_TRUE(problems.empty());
    return store;
  }
  // The load time is fixed, so the key under which a load puts unreadable text is known in
  // advance: the prefix followed by the seconds.
  static std::string AsideKey() { return RecordStore::kCorruptKeyPrefix + std::to_string(kNow); }
};

TEST_F(RecordStoreTest, EachSaveKeepsThePreviousRecordAsTheBackup) {
  RecordStore store = Loaded();
  store.Record().gold = 10;
  ASSERT_TRUE(store.Save());
  store.Record().gold = 20;
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Stored()->gold, 20);
  ASSERT_TRUE(Stored(RecordStore::kBackupKey));
  EXPECT_EQ(Stored(RecordStore::kBackupKey)->gold, 10);

  // With 20 stored and 10 as the backup, a second write of the same record would push 20 into the
  // backup and lose the older copy.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Stored(RecordStore::kBackupKey)->gold, 10) << "an unchanged record is not written again";
  EXPECT_TRUE(store.ReachedDisk());
  store.Record().gold = 30;
  // No call comes between the change and this check, so the answer must follow the record in
  // memory and not just the result of the last save.
  EXPECT_FALSE(store.ReachedDisk()) << "a change not saved yet";
}

TEST_F(RecordStoreTest, ACorruptRecordIsKeptAsideAndTheBackupLoads) {
  PlayerData backup;
  backup.gold = 321;
  PlayerPrefs::SetString(RecordStore::kBackupKey, backup.ToJsonText());
  PlayerPrefs::SetString(RecordStore::kPlayerDataKey, "{\"gold\": 999, \"lev");
  engine::LogCapture log;

  RecordStore store = Loaded();

  EXPECT_EQ(store.Record().gold, 321);
  EXPECT_TRUE(log.Contains("loaded the backup"));
  EXPECT_EQ(PlayerPrefs::GetString(AsideKey()), "{\"gold\": 999, \"lev") << "the unreadable copy is kept";
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Stored()->gold, 321) << "the store holds a good record again";
  EXPECT_EQ(Stored(RecordStore::kBackupKey)->gold, 321) << "the corrupt text never becomes the backup";
  EXPECT_TRUE(store.ReachedDisk());
}

TEST_F(RecordStoreTest, ACorruptRecordWithoutAGoodBackupStartsANewRecord) {
  // The cast gives both list entries one type, which the loop needs. "[1, 2]" is valid JSON but no
  // object, so it can't serve as a record.
  for (const char* backup : {static_cast<const char*>(nullptr), "[1, 2]"}) {
    SCOPED_TRACE(backup ? backup : "no backup");
    // Also clears the text set aside in the first pass, so the check on that key can't succeed on
    // a leftover.
    PlayerPrefs::DeleteAll();
    if (backup) PlayerPrefs::SetString(RecordStore::kBackupKey, backup);
    PlayerPrefs::SetString(RecordStore::kPlayerDataKey, "not json");
    RecordStore store = Loaded();
    EXPECT_EQ(store.Record().ToJsonText(), PlayerData{}.ToJsonText()) << "a new record";
    EXPECT_EQ(PlayerPrefs::GetString(AsideKey()), "not json");
    EXPECT_TRUE(Stored());
  }
}

TEST_F(RecordStoreTest, TwoCorruptStartsInOneSecondKeepBothTexts) {
  for (const char* text : {"first bad", "second bad"}) {
    // Both loads use the same second. The second one finds the key taken and adds "-1" to its own
    // instead of overwriting the first text.
    PlayerPrefs::SetString(RecordStore::kPlayerDataKey, text);
    Loaded();
  }
  EXPECT_EQ(PlayerPrefs::GetString(AsideKey()), "first bad");
  EXPECT_EQ(PlayerPrefs::GetString(AsideKey() + "-1"), "second bad");
}

// A save that cannot be written says so and claims nothing: the last good record stays.
TEST_F(RecordStoreTest, ASaveThatCannotBeWrittenIsLoggedAndNotReportedAsSaved) {
  RecordStore store = Loaded();
  // A non-empty folder where the file goes: the rename over it fails, even for root.
  std::filesystem::path file = PlayerPrefs::FilePath();
  // The file has to go first: a folder can't be created where a regular file stands.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "blocked");
  engine::LogCapture cap;
  int saves = 0;
  int listener =
      engine::Trace::AddListener([&](std::string_view ev, const engine::Trace::Fields&) { saves += ev == "save"; });
  store.Record().gold += 50;
  EXPECT_FALSE(store.Save());
  // The listener refers to a local counter, so it must be gone before this test returns.
  engine::Trace::RemoveListener(listener);
  EXPECT_TRUE(cap.Contains("could not be saved"));
  EXPECT_FALSE(cap.Contains("player record saved"));
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(store.ReachedDisk());
  std::filesystem::remove_all(file);
}

TEST_F(RecordStoreTest, WithoutAnOpenPreferenceStoreTheLoadSaysSoAndNothingReachesTheDisk) {
  PlayerPrefs::Close();
  RecordStore store;
  std::vector<std::string> problems;
  store.Load(kNow, problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"the preference store is not open: the record cannot be kept"}));
  EXPECT_EQ(store.Record().gold, 0) << "a new record to play with";
  // The record can still be changed in memory; only the claims about saving must turn out false.
  store.Record().gold = 5;
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.ReachedDisk());
}

}  // namespace
}  // namespace game::test
