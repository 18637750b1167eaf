/*
 * Builds a small content tree on disk and checks how Resources turns names into files.
 * SetContentDirectory comes first and takes two roots, which then answer as one: a folder present
 * in both is listed as a single folder. Folder listings are remembered until the directory is set
 * again, so the order of file changes and calls in the first test matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

TEST(Resources, LoadsByPathAndListsFoldersInNameOrderAcrossRoots) {
  // The process id keeps test processes running side by side out of each other's files. A failed
  // ASSERT returns before the cleanup at the end, and ids are reused, so leftovers are removed
  // first.
  fs::path root = fs::temp_directory_path() / ("tiptoe-res-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "content/tables");
  fs::create_directories(root / "content/AudioClip");
  fs::create_directories(root / "generated/AudioClip");
  std::ofstream(root / "content/tables/LevelData.json") << "[1]";
  std::ofstream(root / "content/AudioClip/b.wav") << "b";
  std::ofstream(root / "generated/AudioClip/Meow Sound.wav") << "m";
  std::ofstream(root / "generated/AudioClip/a.wav") << "a";

  ASSERT_TRUE(Resources::SetContentDirectory(root / "content", root / "generated"));
  EXPECT_EQ(Resources::LoadText("tables/LevelData").value_or(""), "[1]");
  EXPECT_EQ(Resources::LoadText("tables/LevelData.json").value_or(""), "[1]");
  EXPECT_FALSE(Resources::LoadText("tables/Nope").has_value());
  // A stray copy beside a resource is not a resource: it never shadows the real file.
  std::ofstream(root / "content/tables/LevelData.bak") << "[0]";
  std::ofstream(root / "content/tables/LevelData.json~") << "[0]";
  EXPECT_EQ(Resources::LoadText("tables/LevelData").value_or(""), "[1]");
  EXPECT_EQ(Resources::Resolve("tables/LevelData"), root / "content/tables/LevelData.json");
  ASSERT_EQ(Resources::List("tables").size(), 1u);
  EXPECT_EQ(Resources::LoadAllText("tables").size(), 1u);
  std::vector<std::string> names;
  for (const auto& f : Resources::List("AudioClip")) names.push_back(f.name);
  // Names lose their extension and sort by character code, so the capital M comes before a. The
  // first two come from the generated root, b from the content root.
  EXPECT_EQ(names, (std::vector<std::string>{"Meow Sound", "a", "b"}));
  EXPECT_TRUE(Resources::List("Missing").empty());

  // Each folder is read once: what it held then answers every later request.
  fs::rename(root / "generated/AudioClip", root / "generated/Moved");
  EXPECT_EQ(Resources::Resolve("AudioClip/a"), root / "generated/AudioClip/a.wav");
  EXPECT_EQ(Resources::List("AudioClip").size(), 3u);
  // Setting the content directory again reads the folders afresh.
  ASSERT_TRUE(Resources::SetContentDirectory(root / "content", root / "generated"));
  EXPECT_TRUE(Resources::Resolve("AudioClip/a").empty());
  // Only b.wav is left, since the renamed folder was the generated half of AudioClip.
  EXPECT_EQ(Resources::List("AudioClip").size(), 1u);

  std::string error;
  EXPECT_FALSE(Resources::SetContentDirectory(root / "nowhere", {}, &error));
  EXPECT_NE(error.find("nowhere"), std::string::npos);
  fs::remove_all(root);
}

// A resource name stays inside the content folders however it is written.
TEST(Resources, ANameThatLeavesTheContentFindsNothing) {
  const struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"tables/LevelData", true}, {"a/..b/c", true}, {"..a", true},        {"a/b/", true},  {"", false},
      {"/etc/passwd", false},     {"../x", false},   {"a/../../x", false}, {"a/..", false}, {"..", false},
      {"a//../x", false},
  };
  // A component that is exactly ".." is refused wherever it stands, even in a//../x, which would
  // end up inside. Names that merely begin with two dots, such as ..a, are ordinary.
  for (const auto& c : cases) EXPECT_EQ(Resources::IsInsideContent(c.path), c.inside) << c.path;
}

}  // namespace
}  // namespace engine::test
