#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

TEST(AtomicFile, OnlyFilesUnderAScratchDirectorySkipTheFlush) {
  const fs::path root = fs::temp_directory_path() / ("tiptoe-atomic-" + std::to_string(::getpid()));
  fs::create_directories(root / "run");
  fs::create_directories(root / "runner");
  AtomicFile::AddScratchDirectory(root / "run");
  EXPECT_TRUE(AtomicFile::IsInScratchDirectory(root / "run/prefs.json"));
  EXPECT_TRUE(AtomicFile::IsInScratchDirectory(root / "run/../run/sub/x.json")) << "compared once normalised";
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "runner/prefs.json")) << "a sibling sharing the prefix";
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "prefs.json"));

  ASSERT_TRUE(AtomicFile::Write(root / "run/prefs.json", "{}"));
  EXPECT_EQ(AtomicFile::Read(root / "run/prefs.json"), "{}") << "still written whole";
  EXPECT_FALSE(fs::exists(root / "run/prefs.json.tmp"));
  ASSERT_TRUE(AtomicFile::Write(root / "run/prefs.json", R"({"a":"1"})"));
  EXPECT_EQ(AtomicFile::Read(root / "run/prefs.json"), R"({"a":"1"})") << "an existing file is replaced";
  EXPECT_FALSE(fs::exists(root / "run/prefs.json.tmp"));

  AtomicFile::RemoveScratchDirectory(root / "run");
  EXPECT_FALSE(AtomicFile::IsInScratchDirectory(root / "run/prefs.json"));
  fs::remove_all(root);
}

/// The bytes this process has sent to the storage device so far: those it dirtied, less those
/// dropped before they were written out (a file removed while still only in memory). Nullopt
/// without /proc.
std::optional<long long> BytesSentToDisk() {
  std::ifstream io("/proc/self/io");
  std::optional<long long> written, dropped;
  for (std::string key; io >> key;) {
    long long value = 0;
    io >> value;
    if (key == "write_bytes:") written = value;
    if (key == "cancelled_write_bytes:") dropped = value;
  }
  if (!written || !dropped) return std::nullopt;
  return *written - *dropped;
}

// A save rewrites its files many times in a run; in a scratch folder the saves must not send
// them to the disk before the folder goes. A rename over an existing file would make ext4 write
// each new file out at once: every record. The kernel may still write a page or two back on its
// own when the machine is busy, which is not the saves' doing.
TEST(AtomicFile, AScratchFileRewrittenAgainAndAgainNeverReachesTheDisk) {
  constexpr int kWrites = 20;
  const fs::path root = fs::temp_directory_path() / ("tiptoe-scratch-io-" + std::to_string(::getpid()));
  fs::create_directories(root);
  AtomicFile::AddScratchDirectory(root);
  const std::optional<long long> before = BytesSentToDisk();
  if (!before) GTEST_SKIP() << "no /proc/self/io here";
  const std::string record(16 << 10, 'r');
  for (int i = 0; i < kWrites; ++i)
    ASSERT_TRUE(AtomicFile::Write(root / "prefs.json", record + std::to_string(i)));
  EXPECT_EQ(AtomicFile::Read(root / "prefs.json"), record + std::to_string(kWrites - 1));
  AtomicFile::RemoveScratchDirectory(root);
  fs::remove_all(root);
  const long long sent = *BytesSentToDisk() - *before;
  EXPECT_LT(sent, static_cast<long long>(kWrites * record.size() / 4)) << sent << " bytes went to the disk";
}

TEST(AtomicFile, ReadTakesAWholeRegularFileAndRefusesEverythingElse) {
  const fs::path root = fs::temp_directory_path() / ("tiptoe-read-" + std::to_string(::getpid()));
  fs::create_directories(root / "folder");
  const std::string big(3 << 20, 'x');  // past any single read's buffer
  ASSERT_TRUE(AtomicFile::Write(root / "big.json", big));
  ASSERT_TRUE(AtomicFile::Write(root / "empty.json", ""));
  ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::optional<std::string> text;
    const char* error;
  };
  const Case cases[] = {
      {"big.json", big, ""},
      {"empty.json", "", ""},
      {"absent.json", std::nullopt, "No such file or directory"},
      {"folder", std::nullopt, "not a regular file"},
      {"pipe", std::nullopt, "not a regular file"},  // refused at once, not waiting for a writer
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AtomicFile::Read(root / c.name, &error), c.text) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  fs::remove_all(root);
}

// The browser copies its files to lasting storage when told of a write: every replaced file is
// told, flushed or scratch, and a failed write is not.
TEST(AtomicFile, TheWriteObserverHearsEveryReplacedFileAndNoFailedOne) {
  const fs::path root = fs::temp_directory_path() / ("tiptoe-observed-" + std::to_string(::getpid()));
  fs::create_directories(root / "scratch");
  AtomicFile::AddScratchDirectory(root / "scratch");
  std::vector<fs::path> told;
  AtomicFile::SetWriteObserver([&](const fs::path& path) { told.push_back(path); });
  EXPECT_TRUE(AtomicFile::Write(root / "prefs.json", "{}"));
  EXPECT_TRUE(AtomicFile::Write(root / "scratch/prefs.json", "{}"));
  EXPECT_FALSE(AtomicFile::Write(root / "missing/prefs.json", "{}"));
  AtomicFile::SetWriteObserver({});
  EXPECT_TRUE(AtomicFile::Write(root / "after.json", "{}"));
  EXPECT_EQ(told, (std::vector<fs::path>{root / "prefs.json", root / "scratch/prefs.json"}));
  AtomicFile::RemoveScratchDirectory(root / "scratch");
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine::test
