/*
 * Runs the content check on a small content folder built to pass, damages one thing at a time, and
 * expects the exit code and fault line that belong to the damage. ContentCheckTest writes the good
 * folder in SetUp, and the table-driven tests rebuild it for every row so that faults do not add
 * up. ContentRefusalTest then loads the same damaged folder the way the game starts, and demands
 * the very same line from it. The check answers 0 for good content, 1 for a fault and 2 for a
 * folder that does not exist. The preference store is shared by the whole process, so each step
 * that opens it has to close it or hand it back.
 */
#include "game/data/ContentCheck.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/Settings.h"
#include "tests/game/data/DataFixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// One row of the item table. Type 1 is a skin of the cat skeleton and the other types are skins of
// the watcher; `unlock` is written as "unlocktype".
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
  // Rows keep the order of the vector, which matters because the check also judges the order of
  // daily items. A text longer than its opening bracket already has a row, so the next one needs a
  // comma. Doubled braces are fmt's way to write one.
  for (const Item& i : items) {
    text +=
        fmt::format(R"({}{{"id": {}, "name": "{}", "type": {}, "unlocktype": {}, "count": {}, "displayname": "x"}})",
                    text.size() > 1 ? "," : "", i.id, i.name, i.type, i.unlock, i.count);
  }
  return text + "]";
}

// Builds `count` levels numbered from 1, all with the same contents. The default placement "5_3"
// puts the object with id 3 at position 5, inside the road from 0 to 20. The default scan "4_2_2"
// has its trigger at 4, a lead time of 2 s and a duration of 2 s. Tests pass other strings to
// damage every level at once.
std::string LevelsJson(int count, const char* placement = "5_3", const char* scan = "4_2_2") {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += fmt::format(R"({}{{"level": {}, "object": ["{}"], "end": 20, "boss": ["{}"]}})", i ? "," : "", i + 1,
                        placement, scan);
  }
  return text + "]";
}

// Holds nothing but the names of the skins, which is what the check compares with the items. An
// empty list gives a valid skeleton without skins.
std::string SkeletonJson(const std::vector<std::string>& skins) {
  std::string text = R"({"skins": [)";
  for (size_t i = 0; i < skins.size(); ++i) text += fmt::format(R"({}{{"name": "{}"}})", i ? "," : "", skins[i]);
  return text + "]}";
}

// Each test starts from content that passes, so whatever a test changes is the cause of the fault
// it sees. The helpers are public because the rows call them through a reference from lambdas
// outside the class.
class ContentCheckTest : public DataFixture {
 public:
  void SetUp() override {
    DataFixture::SetUp();
    engine_.reset();  // the check runs its own engine
    // The check opens a scratch store of its own. With the fixture's store closed, a test can see
    // whether the check left one open.
    engine::PlayerPrefs::Close();
    // 17 is the smallest number the check accepts, so one level fewer is already a fault. Tables
    // that are not written here, such as WinRewardData, have to come from the base fixture's
    // SetUp.
    WriteTable("LevelData", LevelsJson(17));
    // The Halloween track needs exactly 50, neither more nor fewer.
    WriteTable("HalloweenLevelData", LevelsJson(50));
    // The store needs one row more than it has items, so these two rows serve one item.
    WriteTable("ShopData", R"([{"price": 1}, {"price": 2}])");
    // One mission of each difficulty from 1 to 3. Dropping any of them is a fault, and so is the
    // id 0, which belongs to the complete-all entry.
    WriteTable("EventData", R"([{"id": 1, "diff": 1, "type": 0}, {"id": 2, "diff": 2, "type": 1},
                                {"id": 3, "diff": 3, "type": 5}])");
    // The complete-all record has to come last, here the one of type 3. The reward 104 of the
    // first step is an item id and must exist in the item table.
    WriteTable("HalloweenEventData", R"([{"id": 1, "type": 0, "rewardtype": 1, "reward": 104},
                                         {"id": 2, "type": 3, "rewardtype": 0, "reward": 50}])");
    // The same rules with type 4 as the complete-all record and item 105 as the reward.
    WriteTable("ChristmasEventData", R"([{"id": 1, "type": 2, "rewardtype": 1, "reward": 105},
                                         {"id": 2, "type": 4, "rewardtype": 0, "reward": 50}])");
    WriteItems(kItems);
    WriteFile("settings.json", kSettings);
    WriteFile("ads/inventory.json", kInventory);
    // The picture that the inventory's one ad names; without it the inventory is refused.
    WriteFile("sprites/Ads/house.json", kSprite);
    // The folders must exist but may be empty: the levels place id 3 and still pass. Once a folder
    // holds a template, an id without one is a fault, as the row with only finish.json shows.
    fs::create_directories(ContentDir() / "templates/Objects");
    fs::create_directories(ContentDir() / "templates/HalloweenObjects");
  }

  // Has the two remote defaults the tests rely on and names no inventory, in which case the check
  // reads ads/inventory.json.
  static constexpr const char* kSettings =
      R"({"remoteConfig": {"defaults": {"AdConfigParam": {"interGap": 25, "appOpenGap": 20}, "TestDevices": []}}})";

  static constexpr const char* kSprite = R"({"size": [8, 8]})";
  // A single ad with only a picture. Fields left out here are allowed to be absent, so a row can
  // add one bad field and know that it is the cause.
  static constexpr const char* kInventory = R"({"bannerRefreshSeconds": 30, "ads": [{"sprite": "Ads/house"}]})";
  /// The inventory with `field` (of the file, or of its first ad when it starts with "ad.") set to `value`.
  void WriteInventoryWith(const std::string& field, const std::string& value) {
    Json j = Json::parse(kInventory);
    // The prefix includes the dot, so "ad.sprite" sets `sprite` of the first ad, while "ads"
    // itself counts as a field of the file.
    if (field.rfind("ad.", 0) == 0) {
      j["ads"][0][field.substr(3)] = Json::parse(value);
    } else {
      // The value is JSON text, not a plain string: a text needs its own quotes, as in
      // "\"Ads/none\"", while 1e39 is read as a number.
      j[field] = Json::parse(value);
    }
    WriteFile("ads/inventory.json", j.dump());
  }

  // Writes the table together with the icons and skins that its items need, so a changed table
  // shows only the fault of the change and not missing pictures as well. Both skeleton files are
  // replaced, so a test that wants its own skeleton must write it afterwards.
  void WriteItems(const std::vector<Item>& items, bool icons = true) {
    WriteTable("ItemData", ItemsJson(items));
    // The watcher has a skin that belongs to no item. With 3 accessories and 4 heads that makes
    // the 8 skins the passing test expects.
    std::vector<std::string> cat, watcher{"default"};
    for (const Item& i : items) {
      (i.type == 1 ? cat : watcher).push_back(i.name);
      if (icons) WriteFile(fmt::format("sprites/IconShop/{}.json", i.name), kSprite);
    }
    WriteFile("skeletons/cat.json", SkeletonJson(cat));
    WriteFile("skeletons/watcher.json", SkeletonJson(watcher));
  }

  // Runs the check and returns its exit code. An empty `dir` stands for the fixture's content
  // folder, and a null pointer means the caller does not want that text.
  int Check(std::string* output = nullptr, std::string dir = "", std::string* errors = nullptr) {
    std::ostringstream out, err;
    // Report and errors go to separate streams, so a test can show that one of them stayed empty.
    int code = RunContentCheck(dir.empty() ? ContentDir().string() : dir, out, err);
    if (output) *output = out.str();
    if (errors) *errors = err.str();
    return code;
  }
};

TEST_F(ContentCheckTest, CompleteContentPassesAndPrintsACountLinePerTable) {
  std::string out;
  EXPECT_EQ(Check(&out), 0) << out;
  // The numbers follow from SetUp: the 15 items are 8 of type 1, 3 of type 2 and 4 of type 3, and
  // each has its icon.
  for (const char* line : {"tables/LevelData.json: 17 levels", "tables/HalloweenLevelData.json: 50 levels",
                           "tables/ItemData.json: 15 items (8 player skins, 3 watcher accessories, 4 watcher heads)",
                           "tables/ShopData.json: 2 rows for 1 store items", "tables/WinRewardData.json: 1 rows",
                           "tables/EventData.json: 3 missions (1 / 1 / 1 of difficulty 1 / 2 / 3)",
                           "tables/HalloweenEventData.json: 2 steps", "tables/ChristmasEventData.json: 2 steps",
                           "sprites/IconShop: 15 sprites", "skeletons/watcher.json: 8 skins", "content-check: OK"}) {
    // The newline is part of the search, so the line must end where the expected text ends and a
    // longer line does not pass.
    EXPECT_NE(out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << out;
  }
  EXPECT_FALSE(engine::PlayerPrefs::IsOpen()) << "the check's scratch store is closed again";
}

// One change to good content and a text that the report must then contain. `fault` can be a part
// of the line, so a row may leave out the file name or the end of the message.
struct FaultCase {
  const char* name;
  std::function<void(ContentCheckTest&)> change;
  const char* fault;
};

TEST_F(ContentCheckTest, EachFaultIsOneLineAndFailsTheCheck) {
  // These tables are made before the rows because the lambdas capture them by reference and run
  // later in the loop.
  std::vector<Item> noPackItem = kItems;
  std::erase_if(noPackItem, [](const Item& i) { return i.id == 252; });
  std::vector<Item> outOfOrder = kItems;
  // Item 202 has the same unlock value as item 201 but a count of 0, and it comes after 201's
  // count of 1, so the counts no longer ascend.
  outOfOrder.push_back({202, "acc_2", 2, 2, 0});
  std::vector<Item> wrongStart = kItems;
  // Only the name changes. WriteItems also writes an icon and a skin for cat_9, so the missing
  // starting item is the one fault left.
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
         // All three difficulties are still present, so the id 0 alone is wrong.
         t.WriteTable("EventData", R"([{"id": 0, "diff": 1}, {"id": 2, "diff": 2},
                                                                    {"id": 3, "diff": 3}])");
       },
       "has id 0, the complete-all entry's key"},
      {"complete-all not last",
       [](auto& t) { t.WriteTable("ChristmasEventData", R"([{"id": 1, "type": 4}, {"id": 2, "type": 0}])"); },
       "fault: tables/ChristmasEventData.json: the last record must be the complete-all record"},
      {"reward item missing",
       [](auto& t) {
         // The last record stays a complete-all record, which keeps that rule satisfied while the
         // reward points to an item that is not in the table.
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
         // The types of the first two missions and all difficulties stay good, so the report must
         // single out mission 3.
         t.WriteTable("EventData", R"([{"id": 1, "diff": 1, "type": 0}, {"id": 2, "diff": 2, "type": 1},
                                       {"id": 3, "diff": 3, "type": 42}])");
       },
       "fault: tables/EventData.json: mission 3 has the unknown type 42"},
      {"duplicate template id",
       [](auto& t) {
         // The fault falls on finish2.json, because finish.json has already taken the id 0.
         t.WriteFile("templates/Objects/finish.json", R"({"id": 0, "component": "FinishObj"})");
         t.WriteFile("templates/Objects/finish2.json", R"({"id": 0, "component": "FinishObj"})");
       },
       "fault: templates/Objects/finish2.json: id 0 is already the id of another template"},
      {"settings missing", [](auto& t) { fs::remove(t.ContentDir() / "settings.json"); },
       "fault: settings.json: the file is missing"},
      {"settings empty", [](auto& t) { t.WriteFile("settings.json", ""); },
       "fault: settings.json: the settings are not valid JSON"},
      {"settings not an object", [](auto& t) { t.WriteFile("settings.json", "[]"); },
       "fault: settings.json: the settings are not a JSON object"},
      {"settings without remote defaults", [](auto& t) { t.WriteFile("settings.json", "{}"); },
       "fault: settings.json: no remote default \"AdConfigParam\""},
      {"settings nested too deep", [](auto& t) { t.WriteFile("settings.json", std::string(100000, '[')); },
       "fault: settings.json: the settings are nested deeper than 64 levels"},
      {"table nested too deep", [](auto& t) { t.WriteTable("LevelData", std::string(100000, '[')); },
       "fault: tables/LevelData.json: nested deeper than 64 levels"},
      {"stray backup beside a table",
       [](auto& t) {
         // The stray file holds an empty list. Seeing the fault about "end" proves that the table
         // itself was read and not the file beside it. 1e39 is larger than a float can hold, so
         // the length is not finite.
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
       "settings.json: ads.inventory: \"/etc/passwd\" is not a path inside the content folder"},
      {"an inventory named with ..",
       [](auto& t) { t.WriteFile("settings.json", R"({"ads": {"inventory": "../outside"}, "remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}}})"); },
       "settings.json: ads.inventory: \"../outside\" is not a path inside the content folder"},
      {"template without id",
       [](auto& t) { t.WriteFile("templates/HalloweenObjects/coin.json", R"({"name": "Coin"})"); },
       "fault: templates/HalloweenObjects/coin.json: not a template with an integer \"id\""},
  };
  for (const FaultCase& c : cases) {
    // Rebuilds the folder for every row, since many rows delete or replace files that the next one
    // needs.
    TearDown();
    SetUp();
    c.change(*this);
    std::string out;
    // The code must be exactly 1, as 2 would mean that the folder was not found at all.
    EXPECT_EQ(Check(&out), 1) << c.name << "\n" << out;
    EXPECT_NE(out.find(c.fault), std::string::npos) << c.name << "\n" << out;
    // A report that lists a fault must not also end by saying that all is well.
    EXPECT_EQ(out.find("content-check: OK"), std::string::npos) << c.name;
  }
}

/// One damage of a content file and the line content-check prints for it. The game's start
/// reads the same files through the same readers and must refuse with that very line.
struct DamageCase {
  const char* name;
  std::function<void(ContentCheckTest&)> damage;
  // The whole line without its "fault: " prefix. It is compared for equality with the game's
  // faults, so a part of the line is not enough here.
  const char* line;
};

// Adds the game's side to the fixture: the same damaged folder has to be refused by the check and
// by the game's start in the same words.
class ContentRefusalTest : public ContentCheckTest {
 public:
  /// What the game's start refuses on this content: the settings as it loads them, then every
  /// fault of the start's content check over a data manager woken as the game wakes it.
  std::vector<std::string> GameStartFaults() {
    std::vector<std::string> faults;
    // SetUp dropped the fixture's engine, so this one serves the manager made below and ends with
    // the function.
    engine::Engine engine;
    EXPECT_TRUE(engine::PlayerPrefs::Open(DataDir()));
    std::string error;
    // A failed load gives one line, and the function goes on, so faults in the tables are
    // collected even when the settings are bad.
    if (!Settings::Load(&error)) faults.push_back(error);
    // Loaded settings are state of the whole process and would otherwise stay in place for the
    // next row.
    Settings::Reset();
    std::vector<std::string> content = CheckLoadedContent(*MakeManager());
    faults.insert(faults.end(), content.begin(), content.end());
    // Closed again because the next row's SetUp and Check start from a store that is not open.
    engine::PlayerPrefs::Close();
    return faults;
  }

  /// Each damage, on fresh content: content-check fails printing `line` as a fault, the game's
  /// start refuses with the same line, and `loaderRefuses` (the reader the game draws with) says
  /// it has nothing to show.
  void ExpectRefused(std::span<const DamageCase> cases, const std::function<bool()>& loaderRefuses = {}) {
    // Each row goes through the same order: fresh content, damage, the check, the game's start,
    // and last the loader.
    for (const DamageCase& c : cases) {
      TearDown();
      SetUp();
      c.damage(*this);
      std::string out;
      EXPECT_EQ(Check(&out), 1) << c.name << "\n" << out;
      // Prefix and newline enclose the text, so it must be the complete line as printed.
      EXPECT_NE(out.find(std::string("fault: ") + c.line + "\n"), std::string::npos) << c.name << "\n" << out;
      std::vector<std::string> game = GameStartFaults();
      EXPECT_NE(std::find(game.begin(), game.end(), c.line), game.end())
          << c.name << ": the game's start does not refuse with the same line";
      // An empty function counts as false, so tests of tables and settings, which pass no loader,
      // skip this step.
      if (loaderRefuses) {
        EXPECT_TRUE(loaderRefuses()) << c.name;
      }
    }
  }
};

TEST_F(ContentRefusalTest, ABrokenSkeletonIsRefusedAndNotDrawn) {
  // Turns a text into a damage that writes it as the cat's skeleton. The text is captured by value
  // because the argument is gone by the time the row runs.
  auto cat = [](const std::string& text) { return [text](ContentCheckTest& t) { t.WriteFile("skeletons/cat.json", text); }; };
  // The first text is 11 bytes long and breaks off there, so the parser reports byte 12, just past
  // its end. In the cycle, bone "a" names "b" before "b" is defined. As parents must come first,
  // any cycle contains such a bone, and no separate search for cycles is needed.
  const DamageCase cases[] = {
      {"not JSON", cat("{\"bones\": ["), "skeletons/cat.json: not valid JSON at byte 12"},
      {"bones not a list", cat(R"({"bones": {"root": {}}})"), "skeletons/cat.json: \"bones\" must be an array"},
      {"a parent that does not exist", cat(R"({"bones": [{"name": "root"}, {"name": "head", "parent": "neck"}]})"),
       "skeletons/cat.json: bone \"head\" (parents must come first): unknown bone \"neck\""},
      {"a cycle", cat(R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})"),
       "skeletons/cat.json: bone \"a\" (parents must come first): unknown bone \"b\""},
      {"a position past any number", cat(R"({"bones": [{"name": "root", "x": 1e39}]})"),
       "skeletons/cat.json: \"x\" is out of range"},
  };
  // The loader must give null for a file the check refuses, so a broken skeleton is never half
  // drawn.
  ExpectRefused(cases, [] { return engine::SkeletonLibrary::Load("cat") == nullptr; });
}

TEST_F(ContentRefusalTest, ABrokenSpriteIsRefusedAndNotDrawn) {
  // The good content has no such sprite, so the row adds it. It is refused although no table of
  // the fixture names it.
  auto road = [](const std::string& text) { return [text](ContentCheckTest& t) { t.WriteFile("sprites/Roads/0.json", text); }; };
  // Paths in the messages count from 0: in [[0, 0], [1], [2, 2]] the bad point is points[1]. The
  // last row writes a picture without a JSON file beside it, which is read and refused as well.
  const DamageCase cases[] = {
      {"not JSON", road("road"), "sprites/Roads/0.json: not valid JSON at byte 1"},
      {"no size", road("{}"), "sprites/Roads/0.json: size: expected [x, y] of numbers"},
      {"a negative size", road(R"({"size": [-10, 10]})"), "sprites/Roads/0.json: size: expected a width and height above 0 and up to 16384"},
      {"a zero size", road(R"({"size": [10, 0]})"), "sprites/Roads/0.json: size: expected a width and height above 0 and up to 16384"},
      {"pixelsPerUnit 0", road(R"({"size": [10, 10], "pixelsPerUnit": 0})"),
       "sprites/Roads/0.json: pixelsPerUnit: expected a number from 0.01 to 100000"},
      {"a shape of no kind", road(R"({"size": [10, 10], "shapes": [{"type": "star"}]})"),
       "sprites/Roads/0.json: shapes[0].type: \"star\" is not polygon, circle or rect"},
      {"a point that is not one", road(R"({"size": [10, 10], "shapes": [{"points": [[0, 0], [1], [2, 2]]}]})"),
       "sprites/Roads/0.json: shapes[0].points[1]: expected [x, y] of numbers"},
      {"a PNG that is not one", [](auto& t) { t.WriteFile("sprites/Roads/0.png", "text"); },
       "sprites/Roads/0.png: not a PNG"},
  };
  // Sprites are asked for by their path below the sprites folder, without an extension.
  ExpectRefused(cases, [] { return engine::SpriteRegistry::Get("Roads/0") == nullptr; });
}

TEST_F(ContentRefusalTest, ALevelThatCannotBePlayedAsWrittenIsRefused) {
  auto level = [](const std::string& record) {
    return [record](ContentCheckTest& t) {
      // Cutting the opening bracket off the good list lets the damaged record go in front. The
      // table then has 18 levels, so the minimum of 17 is met and the bad record is always index
      // 0.
      std::string rest = LevelsJson(17);
      t.WriteTable("LevelData", "[" + record + "," + rest.substr(1));
    };
  };
  // The first rows have values of the wrong type, which are named by their path. The later ones
  // read well but cannot be played: with "end" 20, positions -5 and 25 both lie off the road.
  const DamageCase cases[] = {
      {"object a string", level(R"({"level": 1, "object": "5_3", "end": 20, "boss": ["4_2_2"]})"),
       "tables/LevelData.json[0].object: wrong type"},
      {"a placement that is not a string", level(R"({"level": 1, "object": [5], "end": 20, "boss": ["4_2_2"]})"),
       "tables/LevelData.json[0].object[0]: wrong type"},
      {"boss a number", level(R"({"level": 1, "object": ["5_3"], "end": 20, "boss": 4})"),
       "tables/LevelData.json[0].boss: wrong type"},
      {"end null", level(R"({"level": 1, "object": ["5_3"], "end": null, "boss": ["4_2_2"]})"),
       "tables/LevelData.json[0].end: wrong type"},
      {"a placement behind the start", level(R"({"level": 1, "object": ["-5_3"], "end": 20, "boss": ["4_2_2"]})"),
       "tables/LevelData.json[0] (level 1): placement \"-5_3\" lies outside the road, 0 to \"end\" 20"},
      {"a placement past the end", level(R"({"level": 1, "object": ["25_3"], "end": 20, "boss": ["4_2_2"]})"),
       "tables/LevelData.json[0] (level 1): placement \"25_3\" lies outside the road, 0 to \"end\" 20"},
      {"a negative lead time", level(R"({"level": 1, "object": ["5_3"], "end": 20, "boss": ["4_-2_2"]})"),
       "tables/LevelData.json[0] (level 1): scan \"4_-2_2\" needs a trigger from 0 to 100000, a lead time from 0 "
       "to 3600 s and a duration within 3600 s"},
  };
  ExpectRefused(cases);
}

// Leaving a field out is allowed, as the good missions have no "value", but a null written in its
// place is a wrong type and not a default.
TEST_F(ContentRefusalTest, ATableValueGivenAsNullIsRefused) {
  const DamageCase cases[] = {
      {"a mission count of null",
       [](auto& t) {
         // The other two missions stay as in the good table, so only the null is left to refuse.
         t.WriteTable("EventData", R"([{"id": 1, "diff": 1, "type": 0, "value": null}, {"id": 2, "diff": 2, "type": 1},
                                       {"id": 3, "diff": 3, "type": 5}])");
       },
       "tables/EventData.json[0].value: wrong type"},
      {"a price of null", [](auto& t) { t.WriteTable("ShopData", R"([{"price": null}, {"price": 2}])"); },
       "tables/ShopData.json[0].price: wrong type"},
  };
  ExpectRefused(cases);
}

TEST_F(ContentRefusalTest, SettingsOfTheWrongKindAreRefused) {
  // `path` is a JSON pointer and `value` is JSON text, so a string must bring its own quotes. Both
  // are kept as plain pointers, which is enough for the literals passed here.
  auto settings = [](const char* path, const char* value) {
    return [path, value](ContentCheckTest& t) {
      Json j = Json::parse(kSettings);
      // Indexing by pointer creates the objects that are missing on the way:
      // "/notifications/weekday" adds `notifications` to settings that have none. A path that
      // exists is overwritten.
      j[Json::json_pointer(path)] = Json::parse(value);
      t.WriteFile("settings.json", j.dump());
    };
  };
  const DamageCase cases[] = {
      {"AdConfigParam 5", settings("/remoteConfig/defaults/AdConfigParam", "5"),
       "settings.json: remoteConfig.defaults.AdConfigParam: expected an object"},
      {"a negative gap", settings("/remoteConfig/defaults/AdConfigParam/interGap", "-1"),
       "settings.json: remoteConfig.defaults.AdConfigParam.interGap: expected whole seconds, 0 or more"},
      {"TestDevices of numbers", settings("/remoteConfig/defaults/TestDevices", "[1]"),
       "settings.json: remoteConfig.defaults.TestDevices: expected a list of strings"},
      {"a weekday \"x\"", settings("/notifications/weekday", "\"x\""),
       "settings.json: notifications.weekday: expected a list"},
      {"a weekday text that is not an object", settings("/notifications/weekday", "[\"x\"]"),
       "settings.json: notifications.weekday[0]: expected an object"},
      {"probeUrl 5", settings("/connectivity/probeUrl", "5"), "settings.json: connectivity.probeUrl: expected a string"},
      {"connectivity a list", settings("/connectivity", "[]"), "settings.json: connectivity: expected an object"},
      {"isTestAds \"yes\"", settings("/ads/isTestAds", "\"yes\""), "settings.json: ads.isTestAds: expected true or false"},
      {"an unknown attribution environment", settings("/ads/attributionEnvironment", "\"moon\""),
       "settings.json: ads.attributionEnvironment: \"moon\" is not an attribution environment"},
  };
  ExpectRefused(cases);
}

// The good ad names a picture and no icon. An icon may be absent, but once it is named its sprite
// has to exist, just like the picture.
TEST_F(ContentRefusalTest, AnAdWhosePictureIsMissingIsRefused) {
  const DamageCase cases[] = {
      {"no creative", [](auto& t) { fs::remove(t.ContentDir() / "sprites/Ads/house.json"); },
       "ads/inventory.json: ads[0].sprite: no sprite sprites/Ads/house"},
      {"no icon", [](auto& t) { t.WriteInventoryWith("ad.icon", "\"Ads/none\""); },
       "ads/inventory.json: ads[0].icon: no sprite sprites/Ads/none"},
  };
  ExpectRefused(cases);
}

TEST_F(ContentCheckTest, AContentFolderThatDoesNotExistIsBadInput) {
  std::string out, err;
  // A wrong folder is a mistake in the call and not a fault of the content, so it has a code of
  // its own.
  EXPECT_EQ(Check(&out, (ContentDir() / "nowhere").string(), &err), 2);
  EXPECT_NE(err.find("content directory not found"), std::string::npos) << err;
  EXPECT_EQ(out, "") << "the report stays empty: the error goes where errors go";
}

TEST_F(ContentCheckTest, ThePlayersOwnStoreIsLeftAloneAndOpenedAgain) {
  // Opened by the test itself, as SetUp leaves the store closed. The check has to put its scratch
  // store in place of this one and then bring this one back.
  ASSERT_TRUE(engine::PlayerPrefs::Open(DataDir()));
  engine::PlayerPrefs::SetString("PlayerData", "{\"gold\": 77}");
  EXPECT_EQ(Check(), 0);
  ASSERT_TRUE(engine::PlayerPrefs::IsOpen());
  // An open store alone proves little, since it could be the scratch one. Its folder and the
  // stored text show that it is the player's.
  EXPECT_EQ(engine::PlayerPrefs::FilePath().parent_path(), DataDir());
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData"), "{\"gold\": 77}");
}

// The shipped tables, icons, skeletons and ad inventory pass on their own. Road-object templates are left out
// here: which ids they cover is checked by `./run content-check` on the whole content folder.
TEST_F(ContentCheckTest, TheShippedContentPasses) {
  const char* shipped = std::getenv("TIPTOE_CONTENT");
  ASSERT_NE(shipped, nullptr) << "CTest sets TIPTOE_CONTENT";
  // Clears out the fixture's small tables and sprites, so that nothing of them can fill a gap in
  // the shipped content.
  fs::remove_all(ContentDir());
  // Removing the tree took the folder itself away too, and the copies need it as their parent.
  fs::create_directories(ContentDir());
  for (const char* folder : {"tables", "sprites", "skeletons", "templates", "ads"}) {
    // The check runs on a copy, so nothing a test does reaches the shipped files.
    fs::copy(fs::path(shipped) / folder, ContentDir() / folder, fs::copy_options::recursive);
  }
  fs::copy(fs::path(shipped) / "settings.json", ContentDir() / "settings.json");
  std::string out;
  EXPECT_EQ(Check(&out), 0) << out;
  // The fixture's own table has 17 levels, so 40 shows that the shipped one was read.
  EXPECT_NE(out.find("tables/LevelData.json: 40 levels"), std::string::npos) << out;
}

}  // namespace
}  // namespace game::test
