// A save must never leave an unreadable record, however the process dies. A child process saves
// in a loop and is killed with SIGKILL at varying moments; every time, the store that is left
// must open and hold a record that loads, with a backup that loads too.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/game/data/DataFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using SaveCrashTest = DataFixture;

[[noreturn]] void SaveForever(DataManager* manager, int readyFd) {
  engine::Log::SetConsoleEnabled(false);
  char ready = 1;
  for (int save = 0;; ++save) {
    manager->SetGold(save);
    DataSetUp::Record(*manager).collections.resize(static_cast<size_t>(save % 50));  // records of varying size
    manager->Save();
    if (save == 1 && ::write(readyFd, &ready, 1) != 1) ::_exit(3);
  }
}

TEST_F(SaveCrashTest, AKillDuringASaveLoopNeverLeavesAnUnreadableRecord) {
  constexpr int kKills = 12;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      SaveForever(MakeManager(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "the child saved";
    ::close(pipeFds[0]);
    // Vary the moment of death across the loop's write, flush and rename steps.
    std::this_thread::sleep_for(std::chrono::microseconds(kill * 700));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed, not finished";

    ASSERT_TRUE(engine::PlayerPrefs::Open(DataDir())) << "kill " << kill;
    std::optional<PlayerData> record = Stored();
    ASSERT_TRUE(record) << "kill " << kill << ": the record reads";
    EXPECT_TRUE(Stored(RecordStore::kBackupKey)) << "kill " << kill << ": the backup reads";
    EXPECT_GE(record->gold, 1) << "kill " << kill;
  }
}

}  // namespace
}  // namespace game::test
