// Every road-object template goes through one checked builder: a field of the wrong type, an
// unknown component or a duplicate id is one line naming the file and the field, never a thrown
// exception, and the shipped templates all build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/objects/NPC.h"
#include "game/objects/TemplateLibrary.h"
#include "game/scenes/GameLayers.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Writes small JSON templates into a temporary content directory, runs the folder loader on them
// and compares the objects built and the problem lines collected. Setup registers the layer names
// and the game components before a test loads anything, because templates refer to both by name,
// and then points the resource loader at the new directory. The tables of cases rewrite one file
// and make a new engine per case, so a case sees only its own template. The last test swaps the
// directory for the shipped content.
class TemplateLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLayers::RegisterNames();
    TemplateLibrary::RegisterGameComponents();
    // The process id keeps test processes running side by side out of each other's files. Tests
    // within one process share the path, so it is emptied before it is filled.
    dir_ = fs::temp_directory_path() / ("tiptoe-templates-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "templates/Objects");
    ASSERT_TRUE(engine::Resources::SetContentDirectory(dir_));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opening the stream truncates, so a second write under the same name replaces the earlier
  // template. The stream is a temporary that closes at the end of the statement, which puts the
  // text on disk before the caller loads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "templates/Objects" / (name + ".json")) << text;
  }

  fs::path dir_;
};

TEST_F(TemplateLibraryTest, EachMalformedTemplateIsOneLineWithItsFileAndField) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Two numbers sit just outside their type: 2147483648 is one more than a 32-bit signed integer
  // holds, and 1e39 is beyond the largest float, about 3.4e38. Both must be refused as the wrong
  // kind of value instead of being wrapped or turned into infinity. The row of open brackets must
  // stop at the depth limit, before its missing ends are noticed.
  const Case cases[] = {
      {R"({"component": "CoinObject", "id": 2, "sprite": {"path": "coin", "order": "low"}})",
       "templates/Objects/t.json: sprite.order: expected an integer"},
      {R"({"component": "CoinObject", "name": 7, "id": 2})", "templates/Objects/t.json: name: expected a string"},
      {R"({"component": "CoinObject", "id": "3"})", "templates/Objects/t.json: id: expected an integer"},
      {R"({"component": "CoinObject", "id": 2147483648})", "templates/Objects/t.json: id: expected an integer"},
      {R"({"component": "NoSuchObject", "id": 2})", "templates/Objects/t.json: component: unknown component"},
      {R"({"component": 5, "id": 2})", "templates/Objects/t.json: component: expected a string"},
      {R"({"component": "CoinObject", "id": 2, "layer": "Nowhere"})", "layer: unknown layer \"Nowhere\""},
      {R"({"component": "CoinObject", "id": 2, "collider": {"box": [1]}})", "collider.box: expected [x, y]"},
      {R"({"component": "CoinObject", "id": 2, "collider": {"circle": 1e39}})", "collider.circle: expected a number"},
      {R"({"component": "CoinObject", "id": 2, "collider": {}})", "collider: needs \"box\" or \"circle\""},
      {R"({"component": "CoinObject", "id": 2, "scale": "big"})", "scale: expected a number"},
      {R"({"component": "CoinObject", "id": 2, "audio": 1})", "audio: expected true or false"},
      {R"({"component": "CoinObject", "id": 2, "fields": []})", "fields: expected an object"},
      {R"({"component": "CoinObject", "id": 2, "children": [{"name": "x", "position": [0, "a"]}]})",
       "children[0].position: expected [x, y] of numbers"},
      {R"({"component": "CoinObject", "id": 2, "children": [3]})", "children[0]: expected an object"},
      {R"({"component": "CoinObject", "id": 2, "skeleton": {"loop": "yes"}})", "skeleton.loop: expected true or false"},
      {R"({"component": "CoinObject")", "templates/Objects/t.json: not valid JSON at byte"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "nested deeper than 64 levels"},
      {R"([1])", "a template is an object with a \"component\""},
  };
  for (const Case& c : cases) {
    engine::Engine engine;  // a fresh engine builds the folder again
    Write("t", c.text);
    std::vector<std::string> problems;
    EXPECT_TRUE(TemplateLibrary::LoadFolder("templates/Objects", &problems).empty()) << c.text;
    // A fatal check, because the next line reads problems[0], which does not exist if nothing was
    // reported. It also holds the loader to one line per faulty template.
    ASSERT_EQ(problems.size(), 1u) << c.text;
    // A substring is enough here, so the table can leave out the path prefix or the byte offset
    // that follows "not valid JSON at byte".
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

// A template names other content files: its pictures and its skeleton, with a skin and an
// animation of it. A name that finds nothing readable leaves the template out, as any fault does.
TEST_F(TemplateLibraryTest, ATemplateNamingAFileThatIsNotThereIsOneLine) {
  // An output stream does not create missing directories, so both must exist before the files
  // below are opened.
  fs::create_directories(dir_ / "sprites");
  fs::create_directories(dir_ / "skeletons");
  std::ofstream(dir_ / "sprites/coin.json") << R"({"size": [8, 8]})";
  std::ofstream(dir_ / "skeletons/coin.json")
      << R"({"skins": [{"name": "gold"}], "animations": {"idle": {"duration": 1}}})";
  // Valid JSON with a number where the bone list belongs: the file is found and parsed, so its
  // message must differ from the one for a missing skeleton.
  std::ofstream(dir_ / "skeletons/broken.json") << R"({"bones": 5})";
  struct Case {
    const char* node;  ///< the template's parts after its component and id
    const char* problem;  ///< empty: it builds
  };
  const Case cases[] = {
      {R"("sprite": {"path": "coin"}, "skeleton": {"name": "coin", "skin": "gold", "animation": "idle"})", ""},
      {R"("sprite": {"path": "none"})", "templates/Objects/t.json: sprite.path: no sprite sprites/none"},
      {R"("children": [{"name": "c", "sprite": {"path": "none"}}])",
       "templates/Objects/t.json: children[0].sprite.path: no sprite sprites/none"},
      {R"("skeleton": {"name": "none"})", "templates/Objects/t.json: skeleton.name: skeleton \"none\": missing"},
      {R"("skeleton": {"name": "broken"})",
       "templates/Objects/t.json: skeleton.name: skeleton \"broken\": \"bones\" must be an array"},
      {R"("skeleton": {"name": "coin", "skin": "silver"})",
       "templates/Objects/t.json: skeleton.skin: no skin \"silver\" in skeleton \"coin\""},
      {R"("skeleton": {"name": "coin", "animation": "spin"})",
       "templates/Objects/t.json: skeleton.animation: no animation \"spin\" in skeleton \"coin\""},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    // The case's text is spliced in after a valid component and id, so the reference in it is the
    // only thing that can go wrong.
    Write("t", std::string(R"({"component": "CoinObject", "id": 2, )") + c.node + "}");
    std::vector<std::string> problems;
    std::vector<engine::GameObject*> built = TemplateLibrary::LoadFolder("templates/Objects", &problems);
    // The view compares the text itself; comparing the two char pointers would not tell whether
    // the string is empty.
    if (std::string_view(c.problem).empty()) {
      EXPECT_EQ(built.size(), 1u) << c.node;
      EXPECT_TRUE(problems.empty()) << c.node << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      EXPECT_TRUE(built.empty()) << c.node;
      // Comparing the whole vector demands the exact text and exactly one line, which is stricter
      // than the substring search used for malformed fields.
      EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.node;
    }
  }
}

TEST_F(TemplateLibraryTest, ASecondTemplateWithAnIdIsLeftOutAndNamed) {
  engine::Engine engine;
  Write("a", R"({"component": "CoinObject", "id": 2})");
  // A different component with the same id: ids are shared by all components in the folder. The
  // template in a.json keeps id 2, and the message for b.json names the holder.
  Write("b", R"({"component": "GiftObject", "id": 2})");
  std::vector<std::string> problems;
  std::vector<engine::GameObject*> built = TemplateLibrary::LoadFolder("templates/Objects", &problems);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(problems, (std::vector<std::string>{"templates/Objects/b.json: id 2 is already the id of a.json"}));
}

TEST_F(TemplateLibraryTest, EveryShippedTemplateBuilds) {
  const char* shipped = std::getenv("TIPTOE_CONTENT");
  // Stops the test when the variable is unset, before the null pointer could be used as a path.
  ASSERT_NE(shipped, nullptr);
  ASSERT_TRUE(engine::Resources::SetContentDirectory(shipped));
  engine::Engine engine;
  for (const char* folder : {"templates/Objects", "templates/HalloweenObjects"}) {
    std::vector<std::string> problems;
    // Counting the files separately gives the number of objects to expect, so a template left out
    // shows as a shortfall even if no problem was recorded for it.
    size_t files = engine::Resources::LoadAllText(folder).size();
    EXPECT_EQ(TemplateLibrary::LoadFolder(folder, &problems).size(), files) << folder;
    // The streamed message is evaluated only when the check fails, and then the vector has a first
    // element.
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

}  // namespace
}  // namespace game::test
