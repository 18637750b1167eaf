/*
 * Checks that a content folder which passed its check is recognised on a later start, and that the
 * pass stops counting once the folder differs. The fixture builds a private temporary tree with a
 * small content folder and names a stamp file beside it. The first three cases record through one
 * ContentStamp and ask through a fresh one, so the answer has to come from the stamp file and not
 * from the object.
 */
#include "game/data/ContentStamp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace game::test {
namespace {
namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so it flushes and closes at the end of this statement and the next
  // fingerprint sees the whole text.
  std::ofstream(path) << text;
}

class ContentStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and case name keep cases that run at once in separate processes out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("tiptoe-stamp-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    content_ = root_ / "content";
    // The folder of the stamp file is not created here, so RecordPass has to make it for a first
    // pass to be kept.
    stamps_ = root_ / "cache/tiptoe/content-checked";
    WriteText(content_ / "settings.json", "{}");
    WriteText(content_ / "tables/LevelData.json", "[1, 2, 3]");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_, content_, stamps_;
};

TEST_F(ContentStampTest, AnUnchangedFolderPassesAgainAndEveryChangeChecksAgain) {
  struct Change {
    const char* what;
    std::function<void(const fs::path& content)> apply;
  };
  // The changes pile up on one folder, so their order matters: settings.json must be touched
  // before the last step removes it.
  const Change changes[] = {
      {"a file's contents", [](const fs::path& c) { WriteText(c / "tables/LevelData.json", "[1, 2, 3, 4]"); }},
      {"a file touched, same size",
       [](const fs::path& c) {
         fs::last_write_time(c / "settings.json", fs::last_write_time(c / "settings.json") + std::chrono::seconds(5));
       }},
      {"a file added in a subfolder", [](const fs::path& c) { WriteText(c / "templates/Objects/coin.json", "{}"); }},
      {"a file removed", [](const fs::path& c) { fs::remove(c / "settings.json"); }},
  };
  for (const Change& change : changes) {
    ContentStamp(content_, stamps_).RecordPass();
    EXPECT_TRUE(ContentStamp(content_, stamps_).Passed()) << "unchanged, before: " << change.what;
    change.apply(content_);
    EXPECT_FALSE(ContentStamp(content_, stamps_).Passed()) << change.what;
  }
}

TEST_F(ContentStampTest, TheSameFilesElsewhereAreCheckedThere) {
  ContentStamp(content_, stamps_).RecordPass();
  const fs::path copy = root_ / "copy";
  fs::copy(content_, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  EXPECT_FALSE(ContentStamp(copy, stamps_).Passed());
  EXPECT_TRUE(ContentStamp(content_, stamps_).Passed());
}

TEST_F(ContentStampTest, KeepsTheNewestEightPasses) {
  // Equal contents in nine folders still count as nine passes, so recording c8 pushes out c0 and
  // leaves c1 to c8.
  std::vector<fs::path> folders;
  for (int i = 0; i < 9; ++i) {
    folders.push_back(root_ / ("c" + std::to_string(i)));
    WriteText(folders.back() / "settings.json", "{}");
    ContentStamp(folders.back(), stamps_).RecordPass();
  }
  EXPECT_FALSE(ContentStamp(folders[0], stamps_).Passed()) << "the oldest of nine is dropped";
  for (int i = 1; i < 9; ++i) EXPECT_TRUE(ContentStamp(folders[i], stamps_).Passed()) << i;
}

TEST_F(ContentStampTest, NothingRememberedNeverPasses) {
  // No cache folder to keep passes in: every start checks.
  ContentStamp(content_, {}).RecordPass();
  EXPECT_FALSE(ContentStamp(content_, {}).Passed());
  // A content folder that does not read has no fingerprint.
  ContentStamp missing(root_ / "nowhere", stamps_);
  missing.RecordPass();
  EXPECT_TRUE(missing.Fingerprint().empty());
  EXPECT_FALSE(missing.Passed());
  // A stamp file that cannot be written (its folder is a file) is no error: the next start checks.
  WriteText(root_ / "blocked", "");
  ContentStamp blocked(content_, root_ / "blocked/content-checked");
  blocked.RecordPass();
  EXPECT_FALSE(blocked.Passed());
}

}  // namespace
}  // namespace game::test
