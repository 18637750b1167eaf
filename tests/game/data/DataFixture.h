#pragma once
// A fresh engine, a preference store and a content folder of small tables in temporary
// directories, and a fixed clock at noon UTC, for the data manager's tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "game/data/DataManager.h"

namespace game::test {

/// Unix seconds at noon UTC of the given date.
inline int64_t NoonUtc(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return static_cast<int64_t>(timegm(&t));
}

/// A small, complete set of tables: every test replaces the ones it is about.
inline const char* kMinimalTables[][2] = {
    {"LevelData", R"([{"level": 1, "object": ["5_3"], "end": 20, "boss": ["4_2_2"]}])"},
    {"HalloweenLevelData", R"([{"level": 1, "object": ["5_3"], "end": 20, "boss": ["4_2_2"]}])"},
    {"ItemData", R"([{"id": 101, "name": "cat_1", "type": 1, "unlocktype": 1, "count": 0, "displayname": "Tabby"}])"},
    {"ShopData", R"([{"price": 100, "ad": 10}])"},
    {"WinRewardData", R"([{"level": 1, "gold": 50}])"},
    {"HalloweenWinRewardData", R"([{"level": 1, "gold": 60}])"},
    {"EventData", R"([{"id": 1, "diff": 1, "detail": "Win 1 level", "value": 1, "type": 0, "reward": 10}])"},
    {"HalloweenEventData", R"([{"id": 1, "detail": "a", "value": 1, "type": 0, "rewardtype": 0, "reward": 5},
                               {"id": 2, "detail": "all", "value": 1, "type": 3, "rewardtype": 0, "reward": 9}])"},
    {"ChristmasEventData", R"([{"id": 1, "detail": "a", "value": 1, "type": 0, "rewardtype": 0, "reward": 5},
                               {"id": 2, "detail": "all", "value": 1, "type": 4, "rewardtype": 0, "reward": 9}])"},
};

class DataFixture : public ::testing::Test {
 public:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("tiptoe-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(ContentDir() / "tables");
    // Nothing here outlives the case: the saves are replaced as ever, only not flushed to disk.
    engine::AtomicFile::AddScratchDirectory(root_);
    for (const auto& table : kMinimalTables) WriteTable(table[0], table[1]);
    ASSERT_TRUE(engine::Resources::SetContentDirectory(ContentDir()));
    ASSERT_TRUE(engine::PlayerPrefs::Open(DataDir()));
    SetToday(2026, 3, 10);
    engine_ = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    engine_.reset();
    engine::PlayerPrefs::Close();
    DataManager::loaders = {};
    DataManager::clock = nullptr;
    engine::AtomicFile::RemoveScratchDirectory(root_);
    std::filesystem::remove_all(root_);
  }

  /// A new run of the game: a fresh engine and the preference store read again from its file.
  void Restart() {
    engine_.reset();
    ASSERT_TRUE(engine::PlayerPrefs::Open(DataDir()));
    engine_ = std::make_unique<engine::Engine>();
  }

  std::filesystem::path ContentDir() const { return root_ / "content"; }
  std::filesystem::path DataDir() const { return root_ / "data"; }

  void WriteFile(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::path path = ContentDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void WriteTable(const std::string& name, const std::string& json) { WriteFile("tables/" + name + ".json", json); }

  void SetToday(int year, int month, int day) {
    int64_t now = NoonUtc(year, month, day);
    DataManager::clock = [now] { return now; };
  }

  /// A data manager woken on its own object; it loads at once.
  DataManager* MakeManager(bool surviveLoads = false) {
    engine::GameObject* go = engine::GameObject::Create("DataManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<DataManager>();
    manager->dontDestroyOnLoad = surviveLoads;
    go->SetActive(true);
    return manager;
  }

  /// The stored record as the preference store holds it.
  static std::optional<PlayerData> Stored(const char* key = RecordStore::kPlayerDataKey) {
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerData::FromJsonText(engine::PlayerPrefs::GetString(key));
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::test
