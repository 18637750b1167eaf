// The whole program killed at random moments while it plays with a data directory. After every
// kill, the next start finds a record that reads cleanly, and no progress that a run which ended
// on its own had saved is lost.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerData.h"

namespace app::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRuns = 40;
// Kills land anywhere in a run, start-up included, and some runs end first: the waits reach up
// to this share beyond the length of a whole run, measured first (sanitizer builds are slower).
constexpr double kWaitBeyondARun = 0.5;

pid_t StartSim(const fs::path& dataDir, int seed) {
  pid_t child = ::fork();
  if (child != 0) return child;
  int devNull = ::open("/dev/null", O_WRONLY);
  ::dup2(devNull, STDOUT_FILENO);
  ::dup2(devNull, STDERR_FILENO);
  std::string seedText = std::to_string(seed);
  ::execl(TIPTOE_BINARY, "tiptoe", "sim", "--bot", "--data-dir", dataDir.c_str(), "--seed", seedText.c_str(),
          static_cast<char*>(nullptr));
  ::_exit(127);
}

/// The record a start reads, or none when the store or the record does not read cleanly.
std::optional<game::PlayerData> StartFinds(const fs::path& dataDir) {
  if (!engine::PlayerPrefs::Open(dataDir)) return std::nullopt;
  game::PlayerData::ReadResult read =
      game::PlayerData::Read(engine::PlayerPrefs::GetString(game::RecordStore::kPlayerDataKey));
  engine::PlayerPrefs::Close();
  if (!read.Clean()) return std::nullopt;
  return read.data;
}

TEST(KillLoop, EveryStartAfterAKillFindsTheProgressOfTheRunsThatEnded) {
  fs::path dir = fs::temp_directory_path() / ("tiptoe-kill-loop-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Log::SetConsoleEnabled(false);
  auto started = std::chrono::steady_clock::now();
  int firstStatus = 0;
  ::waitpid(StartSim(dir, 0), &firstStatus, 0);
  ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << "a run that is not killed ends well";
  auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  auto longestWaitUs = static_cast<uint64_t>(static_cast<double>(wholeRun.count()) * (1 + kWaitBeyondARun)) + 1;
  std::optional<game::PlayerData> first = StartFinds(dir);
  ASSERT_TRUE(first);
  std::mt19937 random(11);
  int32_t savedByEndedRuns = first->level;
  int kills = 0, ended = 0;
  for (int run = 0; run < kRuns; ++run) {
    pid_t child = StartSim(dir, run + 1);
    ASSERT_GT(child, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % longestWaitUs);
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    bool endedOnItsOwn = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    kills += WIFSIGNALED(status);
    ended += endedOnItsOwn;
    if (!fs::exists(dir / "prefs.json") && !fs::exists(dir / "prefs.json.bak")) continue;  // killed before any save
    std::optional<game::PlayerData> found = StartFinds(dir);
    ASSERT_TRUE(found) << "run " << run << " left no clean record";
    EXPECT_GE(found->level, savedByEndedRuns) << "run " << run << " lost saved progress";
    if (endedOnItsOwn) savedByEndedRuns = found->level;
  }
  EXPECT_GT(kills, 0) << "the waits are too long to kill any run";
  std::cout << "kill loop: " << kRuns << " runs, " << kills << " killed, " << ended << " ended on their own\n";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app::test
