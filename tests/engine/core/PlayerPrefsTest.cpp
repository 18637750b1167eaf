/*
 * Checks that PlayerPrefs keeps values on disk across closing, damaged files and a killed process.
 * The store is reached through static calls, so only one directory is open at a time, and the
 * fixture closes it after each test. The tests open a private directory, change or spoil
 * prefs.json, and then read back through PlayerPrefs or straight from the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

// Gives each test a directory named after the process and the test, so parallel runs do not share
// files. The directory is only cleared here, not created; a test that places files in it must
// create it first.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tiptoe-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override {
    // Close comes before the removal, so the store is no longer open on a directory that is being
    // deleted.
    PlayerPrefs::Close();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveReopening) {
  // The directory does not exist yet; Open has to cope with that.
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  PlayerPrefs::SetString("PlayerData", "{\"gold\":5}");
  PlayerPrefs::SetInt("n", 42);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerData"), "{\"gold\":5}");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 42);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
  PlayerPrefs::DeleteKey("n");
  EXPECT_FALSE(PlayerPrefs::HasKey("n"));
}

TEST_F(PlayerPrefsTest, AFileThatDoesNotParseIsKeptAsideAndTheStoreStartsEmpty) {
  // The stream below sits in its own block so that it is flushed and closed before Open reads the
  // file.
  fs::create_directories(dir_);
  { std::ofstream(dir_ / "prefs.json") << "{\"PlayerData\": tru"; }
  LogCapture cap;
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
  EXPECT_TRUE(cap.Contains("does not parse"));
  int aside = 0;
  // The kept file's name has a varying ending, so it is found by its prefix: rfind with position 0
  // matches only at the start of the name.
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(*AtomicFile::Read(e.path()), "{\"PlayerData\": tru") << "the player's text is kept as it was";
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsAClearError) {
  // A directory where the file should be cannot be read, even by root.
  fs::create_directories(dir_ / "prefs.json");
  std::string error;
  EXPECT_FALSE(PlayerPrefs::Open(dir_, &error));
  EXPECT_NE(error.find("prefs.json"), std::string::npos);
}

TEST_F(PlayerPrefsTest, AFileUnderAPlainFileIsAClearError) {
  fs::create_directories(dir_);
  { std::ofstream(dir_ / "file") << "x"; }
  std::string error;
  // The data directory cannot be created because its parent is a regular file.
  EXPECT_FALSE(PlayerPrefs::Open(dir_ / "file" / "data", &error));
  EXPECT_FALSE(error.empty());
}

// A writer killed at any moment leaves a file that parses and holds an old or a new value.
TEST_F(PlayerPrefsTest, SurvivesKillNineInTheMiddleOfAWriteLoop) {
  fs::create_directories(dir_);
  // A long value stretches every write, which makes it likelier that the kill lands inside one.
  const std::string big(4096, 'x');
  for (int round = 0; round < 8; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Leaving with _exit skips the test runner's exit handlers in the child. It also counts as a
      // normal exit, so a failed Open shows up in the WIFSIGNALED check.
      if (!PlayerPrefs::Open(dir_)) ::_exit(3);
      for (int i = 0;; ++i) PlayerPrefs::SetString("counter", std::to_string(i) + big);
    }
    // The delay grows from 20 to 69 ms over the eight rounds, to hit different moments. The
    // directory is not cleared between rounds, so each child opens what the last kill left behind.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + round * 7));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto text = AtomicFile::Read(dir_ / "prefs.json");
    if (!text) continue;  // killed before the first write landed
    // With exceptions off, torn text gives a discarded value, which is not an object and fails the
    // next check.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "round " << round << " left a torn file";
    std::string v = j.value("counter", "");
    // A whole value is a number followed by 4096 x's, so it must be longer than the filler and end
    // with it; a missing key gives an empty string and fails here.
    ASSERT_GT(v.size(), big.size());
    EXPECT_EQ(v.substr(v.size() - big.size()), big);
  }
}

}  // namespace
}  // namespace engine::test
