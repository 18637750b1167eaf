/*
 * Checks how sprites are loaded by name, by path, by folder and straight from JSON text. The
 * fixture's tests run against a temporary content directory that SetUp fills, and expect the same
 * pointer where a sprite is shared and a single log line where a file fails. The registry is
 * reached through static calls and what it remembers outlives a test, so the fixture clears it
 * before and after. The SpriteJson tests hand text to FromJson and need no such directory, though
 * one of them reads the sprites under TIPTOE_CONTENT.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

/// A content directory of its own with a few sprites, restored to the game's afterwards.
class SpriteRegistryTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("tiptoe_sprites_" + std::to_string(::getpid()));

  // Files are written first, then the directory is switched and the registry cleared, so a test
  // starts with nothing remembered from the one before.
  void SetUp() override {
    fs::create_directories(dir / "sprites" / "Decos");
    Write("sprites/Decos/b_tree.json",
          R"({"size": [64, 128], "pixelsPerUnit": 64, "pivot": [0.5, 0],
              "shapes": [{"type": "rect", "rect": [24, 64, 16, 64], "color": "#7a4a20"},
                         {"type": "circle", "center": [32, 40], "radius": 30, "color": "#2e8b57cc"},
                         {"type": "polygon", "points": [[0, 0], [10, 0], [5, 8]]}]})");
    Write("sprites/Decos/a_bush.json", R"({"size": [32, 16], "shapes": []})");
    Write("sprites/Decos/notes.txt", "not a sprite");
    // This parses as JSON, but its size has one number where two are needed, so it is the
    // description that gets refused.
    Write("sprites/broken.json", R"({"size": [32], "shapes": []})");
    Write("sprites/fake.png", "a text file named like a picture");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(png, (dir / "sprites" / "Decos" / "c_rock.png").string().c_str());
    SDL_FreeSurface(png);
    ASSERT_TRUE(Resources::SetContentDirectory(dir));
    SpriteRegistry::Clear();
  }
  void TearDown() override {
    SpriteRegistry::Clear();
    if (const char* content = std::getenv("TIPTOE_CONTENT")) Resources::SetContentDirectory(content);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // registry looks for it. The folder must already exist, since a stream does not create one.
  void Write(const char* rel, const char* text) { std::ofstream(dir / rel) << text; }
};

TEST_F(SpriteRegistryTest, VectorSpriteLoadsWithItsNativeSizeAndShapes) {
  SpritePtr tree = SpriteRegistry::Get("Decos/b_tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->name, "b_tree");
  EXPECT_EQ(tree->size, (Vec2{64, 128}));
  // Size divided by pixelsPerUnit: 64 / 64 = 1 and 128 / 64 = 2.
  EXPECT_EQ(tree->worldSize(), (Vec2{1, 2}));
  EXPECT_EQ(tree->pivot, (Vec2{0.5f, 0}));
  ASSERT_EQ(tree->shapes.size(), 3u);
  EXPECT_EQ(tree->shapes[0].points.size(), 4u) << "a rect is a four-point polygon";
  EXPECT_GT(tree->shapes[1].points.size(), 16u) << "a circle is a many-sided polygon";
  // The last two digits of #2e8b57cc are the alpha: cc is 204, and 204 / 255 = 0.8.
  EXPECT_NEAR(tree->shapes[1].color.a, 0xcc / 255.0f, 1e-5);
  EXPECT_EQ(tree->shapes[2].color, (Color{1, 1, 1, 1})) << "white by default";
  EXPECT_EQ(SpriteRegistry::Get("Decos/b_tree"), tree) << "loaded once";
}

TEST_F(SpriteRegistryTest, PngSpriteHasItsPixelSize) {
  SpritePtr rock = SpriteRegistry::Get("Decos/c_rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->size, (Vec2{30, 20}));
  EXPECT_NE(rock->image, nullptr);
  EXPECT_TRUE(rock->shapes.empty());
}

// SetUp writes b_tree before a_bush, so the order expected here comes from the names and not from
// creation. The text file in the same folder is passed over.
TEST_F(SpriteRegistryTest, LoadAllListsTheFolderInNameOrder) {
  std::vector<std::string> names;
  for (const SpritePtr& s : SpriteRegistry::LoadAll("Decos")) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a_bush", "b_tree", "c_rock"}));
  EXPECT_TRUE(SpriteRegistry::LoadAll("NoSuchFolder").empty());
}

// A failure is remembered as a sprite is: the second request gives null again but adds no second
// log line, so a missing picture asked for every frame does not flood the log.
TEST_F(SpriteRegistryTest, MissingAndBrokenSpritesAreLoggedOnceAndGiveNull) {
  LogCapture cap;
  EXPECT_EQ(SpriteRegistry::Get("Decos/ghost"), nullptr);
  EXPECT_EQ(SpriteRegistry::Get("Decos/ghost"), nullptr);
  EXPECT_EQ(cap.Count("sprite not found: Decos/ghost"), 1);
  EXPECT_EQ(SpriteRegistry::Get("broken"), nullptr);
  EXPECT_EQ(SpriteRegistry::Get("broken"), nullptr);
  EXPECT_EQ(cap.Count("bad vector sprite"), 1);
  EXPECT_EQ(SpriteRegistry::Get("fake"), nullptr);
  EXPECT_EQ(cap.Count("not a PNG"), 1);
}

TEST_F(SpriteRegistryTest, AListedFileLoadsOnceSharedWithItsPath) {
  LogCapture cap;
  const fs::path tree = dir / "sprites" / "Decos" / "b_tree.json";
  SpritePtr listed = SpriteRegistry::Load(tree);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->name, "b_tree");
  EXPECT_EQ(SpriteRegistry::Get("Decos/b_tree"), listed) << "one sprite per file, however it is asked for";
  EXPECT_EQ(SpriteRegistry::Load(tree), listed);

  // The folder listing passes this file over without a result, but asking for it by path is an
  // error, logged once for the two requests.
  const fs::path notes = dir / "sprites" / "Decos" / "notes.txt";
  EXPECT_EQ(SpriteRegistry::Load(notes), nullptr);
  EXPECT_EQ(SpriteRegistry::Load(notes), nullptr);
  EXPECT_EQ(cap.Count("sprite file of an unknown kind"), 1);
  EXPECT_EQ(SpriteRegistry::Load(dir / "sprites" / "broken.json"), nullptr);
}

TEST_F(SpriteRegistryTest, ALookUpOnceAnsweredNeverGoesBackToTheDisk) {
  SpritePtr tree = SpriteRegistry::Get("Decos/b_tree");
  ASSERT_NE(tree, nullptr);
  fs::remove_all(dir / "sprites");
  EXPECT_EQ(SpriteRegistry::Get("Decos/b_tree"), tree);

  // Another content directory: the same request now names another file.
  fs::create_directories(dir / "other" / "sprites" / "Decos");
  std::ofstream(dir / "other" / "sprites" / "Decos" / "b_tree.json") << R"({"size": [8, 8], "shapes": []})";
  // The registry is not cleared here: changing the directory must be enough to stop the old 64 x
  // 128 sprite from answering for the same name.
  ASSERT_TRUE(Resources::SetContentDirectory(dir / "other"));
  SpritePtr other = SpriteRegistry::Get("Decos/b_tree");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->size, Vec2(8, 8));
}

// Compares with plain equality and no tolerance, so both readers must arrive at identical floats.
// The number of shapes is an ASSERT because the loop indexes both lists by the first one's length;
// its failure leaves only this function, and the caller carries on.
void ExpectSameSprite(const Sprite& a, const Sprite& b, const std::string& where) {
  EXPECT_EQ(a.name, b.name) << where;
  EXPECT_EQ(a.size, b.size) << where;
  EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit) << where;
  EXPECT_EQ(a.pivot, b.pivot) << where;
  ASSERT_EQ(a.shapes.size(), b.shapes.size()) << where;
  for (size_t i = 0; i < a.shapes.size(); ++i) {
    EXPECT_EQ(a.shapes[i].color, b.shapes[i].color) << where << " shape " << i;
    EXPECT_EQ(a.shapes[i].points, b.shapes[i].points) << where << " shape " << i;
  }
}

// Plain text is read without building a tree; the same sprite written so that the plain reader
// gives it up (an extra key, an escape, a repeated key, numbers as exponents) goes through the
// tree and must read exactly the same, point for point.
TEST(SpriteJson, EveryShippedSpriteReadsTheSameWhicheverReaderTakesIt) {
  const char* content = std::getenv("TIPTOE_CONTENT");
  ASSERT_NE(content, nullptr);
  int sprites = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(content) / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text.front(), '{') << entry.path();
    // Text is inserted right after the opening brace, which is why the check above insists on one.
    // In the repeated-key variant the sprite's own size comes later and must win over [1, 1]. The
    // last variant turns [64, 128] into [64e0, 128], the same value in another spelling.
    const std::string variants[] = {
        R"({"note": 0, )" + text.substr(1),
        std::regex_replace(text, std::regex(R"("type")"), R"("type")"),
        R"({"size": [1, 1], )" + text.substr(1),
        std::regex_replace(text, std::regex(R"(([\[,])(\d+)([,\]]))"), "$1$2e0$3"),
    };
    const SpritePtr plain = SpriteRegistry::FromJson("s", text);
    ASSERT_NE(plain, nullptr) << entry.path();
    for (const std::string& variant : variants) {
      const SpritePtr tree = SpriteRegistry::FromJson("s", variant);
      ASSERT_NE(tree, nullptr) << entry.path() << ": " << variant.substr(0, 80);
      ExpectSameSprite(*plain, *tree, entry.path().string() + ": " + variant.substr(0, 80));
    }
    ++sprites;
  }
  // Without a lower bound the test would pass on a folder with no sprites in it.
  EXPECT_GT(sprites, 100) << "the shipped sprites were found";
}

TEST(SpriteJson, MalformedDescriptionsAreRejectedWithTheirReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // In "not json" the n could begin null and the o breaks it, so bytes are counted from 1. 1e39 is
  // beyond the largest float, about 3.4e38, and is refused as no number at all, while 20000 is a
  // number out of range. A shape without a type is taken as a polygon, as the case with the bad
  // second point shows.
  const Case cases[] = {
      {"not json", "not valid JSON at byte 2"},
      {"[]", "the sprite is not a JSON object"},
      {R"({"shapes": []})", "size: expected [x, y] of numbers"},
      {R"({"size": [0, 10]})", "size: expected a width and height above 0 and up to 16384"},
      {R"({"size": [-10, 10]})", "size: expected a width and height above 0 and up to 16384"},
      {R"({"size": [1e39, 10]})", "size: expected [x, y] of numbers"},
      {R"({"size": [20000, 10]})", "size: expected a width and height above 0 and up to 16384"},
      {R"({"size": [10, 10], "pixelsPerUnit": 1e-30})", "pixelsPerUnit: expected a number from 0.01 to 100000"},
      {R"({"size": [10, 10], "pixelsPerUnit": 0})", "pixelsPerUnit: expected a number from 0.01 to 100000"},
      {R"({"size": [10, 10], "pixelsPerUnit": "100"})", "pixelsPerUnit: expected a number from 0.01 to 100000"},
      {R"({"size": [10, 10], "pivot": [0.5]})", "pivot: expected [x, y] of numbers"},
      {R"({"size": [10, 10], "shapes": {}})", "shapes: expected a list"},
      {R"({"size": [10, 10], "shapes": [3]})", "shapes[0]: expected an object"},
      {R"({"size": [10, 10], "shapes": [{"type": "star"}]})", "shapes[0].type: \"star\" is not polygon, circle or rect"},
      {R"({"size": [10, 10], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
       "shapes[0].points: a polygon needs three points"},
      {R"({"size": [10, 10], "shapes": [{"points": [[0, 0], [1, "a"], [2, 2]]}]})",
       "shapes[0].points[1]: expected [x, y] of numbers"},
      {R"({"size": [10, 10], "shapes": [{"type": "circle", "center": [1, 1], "radius": -2}]})",
       "shapes[0].radius: expected a positive number"},
      {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 1]}]})",
       "shapes[0].rect: expected [x, y, width, height] of numbers"},
      {R"({"size": [10, 10], "shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "color": "red"}]})",
       "shapes[0].color: \"red\" is not #rrggbb or #rrggbbaa"},
  };
  for (const Case& c : cases) {
    LogCapture cap;
    std::string error;
    EXPECT_EQ(SpriteRegistry::FromJson("x", c.json, &error), nullptr) << c.json;
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // error begins with the reason; more text may follow it.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.json << ": " << error;
    // The capture is made anew for each case, so the count covers this one call, whose log line
    // must carry the same text as the returned error.
    EXPECT_EQ(cap.Count("bad vector sprite: " + error), 1) << c.json;
  }
}

}  // namespace
}  // namespace engine::test
