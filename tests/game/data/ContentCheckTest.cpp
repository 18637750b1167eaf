#include "game/data/ContentCheck.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "tests/game/data/DataFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

struct Item {
  int id;
  const char* name;
  int type;
  int unlock;
  int count;
};

// The smallest item table that has everything the game relies on.
const std::vector<Item> kItems = {
    {101, "cat_1", 1, 1, 0},  {301, "boss_1", 3, 1, 0},  {201, "acc_1", 2, 2, 1},   {102, "cat_2", 1, 3, 0},
    {103, "cat_3", 1, 4, 0},  {131, "cat_31", 1, 5, 0},  {223, "acc_23", 2, 5, 0},  {334, "boss_34", 3, 5, 0},
    {104, "cat_4", 1, 6, 0},  {170, "cat_70", 1, 8, 0},  {367, "boss_67", 3, 8, 0}, {171, "cat_71", 1, 7, 0},
    {252, "acc_52", 2, 7, 0}, {368, "boss_68", 3, 7, 0}, {105, "cat_5", 1, 9, 0},
};

std::string ItemsJson(const std::vector<Item>& items) {
  std::string text = "[";
  for (const Item& i : items) {
    text +=
        fmt::format(R"({}{{"id": {}, "name": "{}", "type": {}, "unlocktype": {}, "count": {}, "displayname": "x"}})",
                    text.size() > 1 ? "," : "", i.id, i.name, i.type, i.unlock, i.count);
  }
  return text + "]";
}

std::string LevelsJson(int count, const char* placement = "5_3", const char* scan = "4_2_2") {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += fmt::format(R"({}{{"level": {}, "object": ["{}"], "end": 20, "boss": ["{}"]}})", i ? "," : "", i + 1,
                        placement, scan);
  }
  return text + "]";
}

std::string SkeletonJson(const std::vector<std::string>& skins) {
  std::string text = R"({"skins": [)";
  for (size_t i = 0; i < skins.size(); ++i) text += fmt::format(R"({}{{"name": "{}"}})", i ? "," : "", skins[i]);
  return text + "]}";
}

class ContentCheckTest : public DataFixture {
 public:
  void SetUp() override {
    DataFixture::SetUp();
    engine_.reset();  // the check runs its own engine
    engine::PlayerPrefs::Close();
    WriteTable("LevelData", LevelsJson(17));
    WriteTable("HalloweenLevelData", LevelsJson(50));
    WriteTable("ShopData", R"([{"price": 1}, {"price": 2}])");
    WriteTable("EventData", R"([{"id": 1, "diff": 1, "type": 0}, {"id": 2, "diff": 2, "type": 1},
                                {"id": 3, "diff": 3, "type": 5}])");
    WriteTable("HalloweenEventData", R"([{"id": 1, "type": 0, "rewardtype": 1, "reward": 104},
                                         {"id": 2, "type": 3, "rewardtype": 0, "reward": 50}])");
    WriteTable("ChristmasEventData", R"([{"id": 1, "type": 2, "rewardtype": 1, "reward": 105},
                                         {"id": 2, "type": 4, "rewardtype": 0, "reward": 50}])");
    WriteItems(kItems);
    WriteFile("settings.json", kSettings);
    WriteFile("ads/inventory.json", kInventory);
    fs::create_directories(ContentDir() / "templates/Objects");
    fs::create_directories(ContentDir() / "templates/HalloweenObjects");
  }

  static constexpr const char* kSettings =
      R"({"remoteConfig": {"defaults": {"AdConfigParam": {"interGap": 25, "appOpenGap": 20}, "TestDevices": []}}})";

  static constexpr const char* kInventory = R"({"bannerRefreshSeconds": 30, "ads": [{"sprite": "Ads/house"}]})";
  /// The inventory with `field` (of the file, or of its first ad when it starts with "ad.") set to `value`.
  void WriteInventoryWith(const std::string& field, const std::string& value) {
    Json j = Json::parse(kInventory);
    if (field.rfind("ad.", 0) == 0) {
      j["ads"][0][field.substr(3)] = Json::parse(value);
    } else {
      j[field] = Json::parse(value);
    }
    WriteFile("ads/inventory.json", j.dump());
  }

  void WriteItems(const std::vector<Item>& items, bool icons = true) {
    WriteTable("ItemData", ItemsJson(items));
    std::vector<std::string> cat, watcher{"default"};
    for (const Item& i : items) {
      (i.type == 1 ? cat : watcher).push_back(i.name);
      if (icons) WriteFile(fmt::format("sprites/IconShop/{}.json", i.name), "{}");
    }
    WriteFile("skeletons/cat.json", SkeletonJson(cat));
    WriteFile("skeletons/watcher.json", SkeletonJson(watcher));
  }

  int Check(std::string* output = nullptr, std::string dir = "", std::string* errors = nullptr) {
    std::ostringstream out, err;
    int code = RunContentCheck(dir.empty() ? ContentDir().string() : dir, out, err);
    if (output) *output = out.str();
    if (errors) *errors = err.str();
    return code;
  }
};

TEST_F(ContentCheckTest, CompleteContentPassesAndPrintsACountLinePerTable) {
  std::string out;
  EXPECT_EQ(Check(&out), 0) << out;
  for (const char* line : {"tables/LevelData.json: 17 levels", "tables/HalloweenLevelData.json: 50 levels",
                           "tables/ItemData.json: 15 items (8 player skins, 3 watcher accessories, 4 watcher heads)",
                           "tables/ShopData.json: 2 rows for 1 store items", "tables/WinRewardData.json: 1 rows",
                           "tables/EventData.json: 3 missions (1 / 1 / 1 of difficulty 1 / 2 / 3)",
                           "tables/HalloweenEventData.json: 2 steps", "tables/ChristmasEventData.json: 2 steps",
                           "sprites/IconShop: 15 sprites", "skeletons/watcher.json: 8 skins", "content-check: OK"}) {
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
  }
  EXPECT_FALSE(engine::PlayerPrefs::IsOpen()) << "the check's scratch store is closed again";
}

struct FaultCase {
  const char* name;
  std::function<void(ContentCheckTest&)> change;
  const char* fault;
};

TEST_F(ContentCheckTest, EachFaultIsOneLineAndFailsTheCheck) {
  std::vector<Item> noPackItem = kItems;
  std::erase_if(noPackItem, [](const Item& i) { return i.id == 252; });
  std::vector<Item> outOfOrder = kItems;
  outOfOrder.push_back({202, "acc_2", 2, 2, 0});
  std::vector<Item> wrongStart = kItems;
  wrongStart[0].name = "cat_9";

  const FaultCase cases[] = {
      {"missing table", [](auto& t) { fs::remove(t.ContentDir() / "tables/ShopData.json"); },
       "fault: tables/ShopData.json: missing"},
      {"malformed table", [](auto& t) { t.WriteTable("LevelData", "[{\"level\": 1"); },
       "fault: tables/LevelData.json: not valid JSON"},
      {"too few levels", [](auto& t) { t.WriteTable("LevelData", LevelsJson(16)); },
       "fault: tables/LevelData.json: 16 levels, at least 17"},
      {"49 Halloween levels", [](auto& t) { t.WriteTable("HalloweenLevelData", LevelsJson(49)); },
       "fault: tables/HalloweenLevelData.json: 49 levels, the Halloween track needs exactly 50"},
      {"store row short", [](auto& t) { t.WriteTable("ShopData", R"([{"price": 1}])"); },
       "fault: tables/ShopData.json: 1 rows; the store needs one more than its 1 items"},
      {"no win reward", [](auto& t) { t.WriteTable("HalloweenWinRewardData", "[]"); },
       "fault: tables/HalloweenWinRewardData.json: no row"},
      {"pack item missing", [&](auto& t) { t.WriteItems(noPackItem); },
       "fault: tables/ItemData.json: item 252 of the Christmas pack is missing"},
      {"daily order", [&](auto& t) { t.WriteItems(outOfOrder); },
       "fault: tables/ItemData.json: daily item 202 (count 0) is out of ascending order"},
      {"starting item", [&](auto& t) { t.WriteItems(wrongStart); },
       "fault: tables/ItemData.json: no starting item (Level, count 0) named \"cat_1\""},
      {"no mission of a difficulty",
       [](auto& t) { t.WriteTable("EventData", R"([{"id": 1, "diff": 1}, {"id": 2, "diff": 2}])"); },
       "fault: tables/EventData.json: no mission of difficulty 3"},
      {"mission id 0",
       [](auto& t) {
         t.WriteTable("EventData", R"([{"id": 0, "diff": 1}, {"id": 2, "diff": 2},
                                                                    {"id": 3, "diff": 3}])");
       },
       "has id 0, the complete-all entry's key"},
      {"complete-all not last",
       [](auto& t) { t.WriteTable("ChristmasEventData", R"([{"id": 1, "type": 4}, {"id": 2, "type": 0}])"); },
       "fault: tables/ChristmasEventData.json: the last record must be the complete-all record"},
      {"reward item missing",
       [](auto& t) {
         t.WriteTable("HalloweenEventData", R"([{"id": 1, "rewardtype": 1, "reward": 999}, {"id": 2, "type": 3}])");
       },
       "fault: tables/HalloweenEventData.json: step 1 rewards item 999"},
      {"icon missing", [](auto& t) { fs::remove(t.ContentDir() / "sprites/IconShop/acc_23.json"); },
       "fault: item 223 \"acc_23\": no icon sprites/IconShop/acc_23"},
      {"skin missing", [](auto& t) { t.WriteFile("skeletons/cat.json", SkeletonJson({"cat_1"})); },
       "fault: item 102 \"cat_2\": no skin of that name in skeletons/cat.json"},
      {"skeleton missing", [](auto& t) { fs::remove(t.ContentDir() / "skeletons/watcher.json"); },
       "fault: skeletons/watcher.json: missing"},
      {"placement does not parse", [](auto& t) { t.WriteTable("LevelData", LevelsJson(17, "5_x")); },
       "fault: tables/LevelData.json[0] (level 1): placement \"5_x\" does not parse"},
      {"finish placed by a string", [](auto& t) { t.WriteTable("LevelData", LevelsJson(17, "5_0")); },
       "places the finish marker"},
      {"short scan", [](auto& t) { t.WriteTable("LevelData", LevelsJson(17, "5_3", "4_2")); },
       "fault: tables/LevelData.json[0] (level 1): scan \"4_2\" needs 3 numbers"},
      {"no template for an id",
       [](auto& t) { t.WriteFile("templates/Objects/finish.json", R"({"id": 0, "component": "FinishObj"})"); },
       "fault: templates/Objects: no template with id 3, placed 17 times in tables/LevelData.json (first by level "
       "1: \"5_3\")"},
      {"no template folder", [](auto& t) { fs::remove_all(t.ContentDir() / "templates/Objects"); },
       "fault: templates/Objects: missing folder"},
      {"infinite level length",
       [](auto& t) { t.WriteTable("LevelData", "[{\"level\": 1, \"end\": 1e39, \"boss\": [\"5_3_2\"]}]"); },
       "fault: tables/LevelData.json[0] (level 1): \"end\" must be a positive length"},
      {"price of the wrong type", [](auto& t) { t.WriteTable("ShopData", R"([{"price": "250"}, {"price": 2}])"); },
       "fault: tables/ShopData.json[0].price: wrong type"},
      {"negative price", [](auto& t) { t.WriteTable("ShopData", R"([{"price": -5}, {"price": 2}])"); },
       "fault: tables/ShopData.json[0]: a price or ad reward below 0"},
      {"win gold below 0", [](auto& t) { t.WriteTable("WinRewardData", R"([{"level": 1, "gold": -1}])"); },
       "fault: tables/WinRewardData.json[0]: \"gold\" -1 is below 0"},
      {"unknown mission type",
       [](auto& t) {
         t.WriteTable("EventData", R"([{"id": 1, "diff": 1, "type": 0}, {"id": 2, "diff": 2, "type": 1},
                                       {"id": 3, "diff": 3, "type": 42}])");
       },
       "fault: tables/EventData.json: mission 3 has the unknown type 42"},
      {"duplicate template id",
       [](auto& t) {
         t.WriteFile("templates/Objects/finish.json", R"({"id": 0, "component": "FinishObj"})");
         t.WriteFile("templates/Objects/finish2.json", R"({"id": 0, "component": "FinishObj"})");
       },
       "fault: templates/Objects/finish2.json: id 0 is already the id of another template"},
      {"settings missing", [](auto& t) { fs::remove(t.ContentDir() / "settings.json"); },
       "fault: settings.json: missing"},
      {"settings empty", [](auto& t) { t.WriteFile("settings.json", ""); }, "fault: settings.json: not valid JSON"},
      {"settings not an object", [](auto& t) { t.WriteFile("settings.json", "[]"); },
       "fault: settings.json: not a JSON object"},
      {"settings without remote defaults", [](auto& t) { t.WriteFile("settings.json", "{}"); },
       "fault: settings.json: no remote default \"AdConfigParam\""},
      {"settings nested too deep", [](auto& t) { t.WriteFile("settings.json", std::string(100000, '[')); },
       "fault: settings.json: nested deeper than 64 levels"},
      {"table nested too deep", [](auto& t) { t.WriteTable("LevelData", std::string(100000, '[')); },
       "fault: tables/LevelData.json: nested deeper than 64 levels"},
      {"stray backup beside a table",
       [](auto& t) {
         t.WriteFile("tables/LevelData.bak", "[]");
         t.WriteTable("LevelData", "[{\"level\": 1, \"end\": 1e39, \"boss\": [\"5_3_2\"]}]");
       },
       "\"end\" must be a positive length"},
      // --- the ad inventory ---
      {"no ad inventory", [](auto& t) { fs::remove(t.ContentDir() / "ads/inventory.json"); },
       "fault: ads/inventory.json: missing"},
      {"an inventory that is not JSON", [](auto& t) { t.WriteFile("ads/inventory.json", "{\"ads\": ["); },
       "fault: ads/inventory.json: the inventory is not valid JSON"},
      {"an inventory without ads", [](auto& t) { t.WriteInventoryWith("ads", "[]"); }, "ads: the inventory holds no ad"},
      {"a banner refresh of 0 s", [](auto& t) { t.WriteInventoryWith("bannerRefreshSeconds", "0"); },
       "bannerRefreshSeconds: 0 is outside 1 to 3600"},
      {"a countdown of 1e39 s", [](auto& t) { t.WriteInventoryWith("countdownSeconds", "1e39"); },
       "countdownSeconds: 1e+39 is outside 0 to 3600"},
      {"a negative start time", [](auto& t) { t.WriteInventoryWith("startSeconds", "-1"); },
       "startSeconds: -1 is outside 0 to 3600"},
      {"a fill rate past 1", [](auto& t) { t.WriteInventoryWith("fillRate", "1.5"); }, "fillRate: 1.5 is outside 0 to 1"},
      {"a seed of 1e300", [](auto& t) { t.WriteInventoryWith("seed", "1e300"); },
       "seed: expected a whole number from 0 to 4294967295"},
      {"a revenue of -1e300", [](auto& t) { t.WriteInventoryWith("ad.revenue", "-1e300"); },
       "ads[0].revenue: -1e+300 is outside 0 to 100"},
      {"an ad without a picture", [](auto& t) { t.WriteInventoryWith("ad.sprite", "\"\""); }, "ads[0].sprite: empty"},
      {"a headline that is not text", [](auto& t) { t.WriteInventoryWith("ad.headline", "5"); },
       "ads[0].headline: expected a string"},
      {"an inventory named by an absolute path",
       [](auto& t) { t.WriteFile("settings.json", R"({"ads": {"inventory": "/etc/passwd"}, "remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}}})"); },
       "settings.json: ads.inventory \"/etc/passwd\" is not a path inside the content folder"},
      {"an inventory named with ..",
       [](auto& t) { t.WriteFile("settings.json", R"({"ads": {"inventory": "../outside"}, "remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}}})"); },
       "settings.json: ads.inventory \"../outside\" is not a path inside the content folder"},
      {"template without id",
       [](auto& t) { t.WriteFile("templates/HalloweenObjects/coin.json", R"({"name": "Coin"})"); },
       "fault: templates/HalloweenObjects/coin.json: not a template with an integer \"id\""},
  };
  for (const FaultCase& c : cases) {
    TearDown();
    SetUp();
    c.change(*this);
    std::string out;
    EXPECT_EQ(Check(&out), 1) << c.name << "\n" << out;
    EXPECT_NE(out.find(c.fault), std::string::npos) << c.name << "\n" << out;
    EXPECT_EQ(out.find("content-check: OK"), std::string::npos) << c.name;
  }
}

TEST_F(ContentCheckTest, AContentFolderThatDoesNotExistIsBadInput) {
  std::string out, err;
  EXPECT_EQ(Check(&out, (ContentDir() / "nowhere").string(), &err), 2);
  EXPECT_NE(err.find("content directory not found"), std::string::npos) << err;
  EXPECT_EQ(out, "") << "the report stays empty: the error goes where errors go";
}

TEST_F(ContentCheckTest, ThePlayersOwnStoreIsLeftAloneAndOpenedAgain) {
  ASSERT_TRUE(engine::PlayerPrefs::Open(DataDir()));
  engine::PlayerPrefs::SetString("PlayerData", "{\"gold\": 77}");
  EXPECT_EQ(Check(), 0);
  ASSERT_TRUE(engine::PlayerPrefs::IsOpen());
  EXPECT_EQ(engine::PlayerPrefs::FilePath().parent_path(), DataDir());
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData"), "{\"gold\": 77}");
}

// The shipped tables, icons, skeletons and ad inventory pass on their own. Road-object templates are left out
// here: which ids they cover is checked by `./run content-check` on the whole content folder.
TEST_F(ContentCheckTest, TheShippedContentPasses) {
  const char* shipped = std::getenv("TIPTOE_CONTENT");
  ASSERT_NE(shipped, nullptr) << "CTest sets TIPTOE_CONTENT";
  fs::remove_all(ContentDir());
  fs::create_directories(ContentDir());
  for (const char* folder : {"tables", "sprites", "skeletons", "templates", "ads"}) {
    fs::copy(fs::path(shipped) / folder, ContentDir() / folder, fs::copy_options::recursive);
  }
  fs::copy(fs::path(shipped) / "settings.json", ContentDir() / "settings.json");
  std::string out;
  EXPECT_EQ(Check(&out), 0) << out;
  EXPECT_NE(out.find("tables/LevelData.json: 40 levels"), std::string::npos) << out;
}

}  // namespace
}  // namespace game::test
