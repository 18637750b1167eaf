/*
 * Checks which paths AtomicFile counts as lying in a scratch directory, and that a write there
 * still leaves the complete file and no temporary one. The directory is registered, used and then
 * removed from the list, since the registration outlives the calls that use it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/AtomicFile.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

TEST(AtomicFile, OnlyFilesUnderAScratchDirectorySkipTheFlush) {
  const fs::path root = fs::temp_directory_path() / ("tiptoe-atomic-" + std::to_string(::getpid()));
  fs::create_directories(root / "run");
  // Shares its first letters with "run", so a plain string prefix test would wrongly take it in.
  fs::create_directories(root / "runner");
  AtomicFile::AddScratchDirectory(root / "run");
  EXPECT_TRUE(AtomicFile::IsInScratchDirectory(root / "run/prefs.json"));
  EXPECT_TRUE(AtomicFile::IsInScratchDirectory(root / "run/../run/sub/x.json")) << "compared once normalised";
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "runner/prefs.json")) << "a sibling sharing the prefix";
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "prefs.json"));

  ASSERT_TRUE(AtomicFile::Write(root / "run/prefs.json", "{}"));
  EXPECT_EQ(AtomicFile::Read(root / "run/prefs.json"), "{}") << "still written whole";
  EXPECT_FALSE(fs::exists(root / "run/prefs.json.tmp"));

  // Only the registration goes; the file itself stays until the folder is deleted below.
  AtomicFile::RemoveScratchDirectory(root / "run");
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "run/prefs.json"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine::test
