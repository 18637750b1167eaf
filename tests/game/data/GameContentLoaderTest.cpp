/*
 * Loads game content from small folders written on the spot and checks both what arrives and what
 * is reported. A test first writes files or swaps in a loader function, then calls Load, then
 * reads the content and the list of problems. A faulty input does not stop the load: it leaves a
 * line in that list, and the rest of the content still comes through.
 */
#include "game/data/GameContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/game/data/DataFixture.h"

namespace game::test {
namespace {

/// The content loader on its own, over the fixture's small content folder.
class GameContentLoaderTest : public DataFixture {
 protected:
  GameContent Load() { return GameContentLoader(loaders_, problems_).Load(); }

  ContentLoaders loaders_;
  std::vector<std::string> problems_;
};

TEST_F(GameContentLoaderTest, RoadTilesAreFilledUpToTheNumberOfBackgrounds) {
  for (int i = 0; i < 6; ++i) WriteFile("sprites/Bgs/bg_" + std::to_string(i) + ".json", "{}");
  for (int i = 0; i < 4; ++i) WriteFile("sprites/Roads/road_" + std::to_string(i) + ".json", "{}");
  GameContent content = Load();
  ASSERT_EQ(content.Backgrounds().size(), 6u);
  ASSERT_EQ(content.Roads().size(), 6u);
  // Six backgrounds meet four roads, so the last road, road_3, fills places 4 and 5 as well as its
  // own.
  EXPECT_EQ(content.Roads()[3].name, "road_3");
  EXPECT_EQ(content.Roads()[4].name, "road_3");
  EXPECT_EQ(content.Roads()[5].name, "road_3");
  EXPECT_TRUE(problems_.empty());
}

TEST_F(GameContentLoaderTest, BackgroundsWithoutAnyRoadTileAreAProblem) {
  WriteFile("sprites/Bgs/bg_0.json", "{}");
  GameContent content = Load();
  EXPECT_TRUE(content.Roads().empty());
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("no road sprite"), std::string::npos);
}

TEST_F(GameContentLoaderTest, ADuplicateClipNameIsAProblemAndTheFirstClipStays) {
  loaders_.clips = [](std::string_view) {
    return std::vector<NamedClip>{{"tap", nullptr}, {"win", nullptr}, {"tap", nullptr}};
  };
  // Set up before Load, so that what the load logs is captured.
  engine::LogCapture log;
  GameContent content = Load();
  EXPECT_EQ(content.AudioClips().size(), 2u);
  EXPECT_TRUE(log.Contains("a second clip named \"tap\""));
  EXPECT_EQ(problems_.size(), 1u);
}

/// A WAV of a few 16-bit mono samples.
std::string TinyWav() {
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  constexpr uint32_t kRate = 8000, kSamples = 4, kDataBytes = kSamples * 2;
  // The RIFF size counts what follows its own field: 4 for WAVE, 24 for the fmt chunk and 8 for
  // the data header make 36, plus 8 bytes of samples. The fmt fields are PCM, one channel, 8000
  // samples and 16000 bytes a second, 2 bytes a frame, 16 bits.
  return "RIFF" + le(36 + kDataBytes, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(kRate, 4) +
         le(kRate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(kDataBytes, 4) + std::string(kDataBytes, '\0');
}

TEST_F(GameContentLoaderTest, TheClipDictionaryHoldsEveryClipOfTheFolderByName) {
  WriteFile("AudioClip/8_GoldGet.wav", TinyWav());
  WriteFile("AudioClip/Car.wav", TinyWav());
  WriteFile("AudioClip/readme.txt", "not a clip");
  GameContent content = Load();
  EXPECT_EQ(content.AudioClips().size(), 2u);
  ASSERT_EQ(content.AudioClips().count("Car"), 1u);
  EXPECT_NE(content.AudioClips().at("Car"), nullptr);
}

TEST_F(GameContentLoaderTest, MissingOrMalformedTablesAreProblemsWithTheirFileNames) {
  std::filesystem::remove(ContentDir() / "tables/ShopData.json");
  WriteTable("EventData", "[{\"id\": 1,");
  WriteTable("ItemData", "{\"id\": 1}");
  GameContent content = Load();
  // The vector is compared in order, so the order in which the tables report matters too. The
  // event text is 10 bytes long, and byte 11 is where it breaks off.
  EXPECT_EQ(problems_,
            (std::vector<std::string>{"tables/ItemData.json: not a JSON array", "tables/ShopData.json: missing",
                                      "tables/EventData.json: not valid JSON at byte 11"}));
  EXPECT_TRUE(content.StoreRows().empty());
  EXPECT_EQ(content.Levels().size(), 1u) << "the other tables still load";
}

TEST_F(GameContentLoaderTest, TemplatesComeFromTheGivenLoaderPerFolder) {
  std::vector<std::string> asked;
  engine::GameObject* coin = engine::GameObject::CreateTemplate("Coin");
  loaders_.templates = [&](std::string_view folder, std::vector<std::string>*) {
    asked.emplace_back(folder);
    return std::vector<engine::GameObject*>{coin};
  };
  GameContent content = Load();
  EXPECT_EQ(asked, (std::vector<std::string>{"templates/Objects", "templates/HalloweenObjects"}));
  // The loader hands out the coin for both folders, yet one entry is expected here: the second
  // folder's result must not be added to this list.
  ASSERT_EQ(content.ObjectTemplates().size(), 1u);
  EXPECT_EQ(content.ObjectTemplates()[0].Get(), coin);
}

}  // namespace
}  // namespace game::test
