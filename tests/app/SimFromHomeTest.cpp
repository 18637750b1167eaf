// The sim from the home screen: nothing starts until the input script clicks the way in; and the
// clock the game reads goes on with the simulated time and jumps the given days per new attempt.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/scenes/GameSession.h"
#include "app/SimClock.h"
#include "app/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/data/DataManager.h"

namespace app {
namespace {

// Checks how a simulated run begins and what time the game reads while it goes on. The first test
// runs the same options without and with an input script, so the scripted click is what makes the
// difference between a timeout and a win. The second leaves RunSim out: it steps an Engine by hand
// and loads the gameplay scene itself, with SimClock supplying the value of DataManager::Now().
TEST(SimFromHomeTest, TheAttemptStartsOnlyWhenTheScriptClicksTheStartButton) {
  const std::filesystem::path dir = game::FreshTempDir("tiptoe-from-home");
  const std::string script = (dir / "start.txt").string();
  std::ofstream(script) << "at 1 click homeScreenPanel/startBtn\n";
  struct Case {
    const char* name;
    std::string input;
    const char* outcome;
  };
  const Case cases[] = {{"no script: the home screen waits", "", "timeout"},
                        {"the start button clicked", script, "win"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimOptions o;
    o.level = 1;
    o.bot = true;
    o.fromHome = true;
    o.seconds = 60;
    o.inputFile = c.input;
    std::ostringstream out, err;
    SimResult result;
    ASSERT_EQ(RunSim(o, out, err, &result), 0) << err.str();
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.input.empty()) {
      EXPECT_EQ(result.distance, 0) << "the cat never left the home screen";
    }
  }
  // The overload with an error code reports a failed clean-up through ec, so leftovers in the
  // temporary directory cannot fail the test by throwing.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(SimClockTest, TheClockFollowsTheSimulatedTimeAndJumpsTheDaysAtEachNewAttempt) {
  engine::Engine engine;
  // An empty loader will do, since the clock needs the scene load to happen but nothing from the
  // scene.
  engine::SceneManager::Register(game::DataManager::kGameplayScene, [] {});
  constexpr int64_t kStart = 1'781'524'800;
  constexpr int kDays = 2;
  // The clock is built before the first load, so that load counts as the first attempt and adds no
  // days.
  SimClock clock(kStart, kDays);
  EXPECT_EQ(game::DataManager::Now(), kStart);
  engine::SceneManager::LoadScene(game::DataManager::kGameplayScene);
  EXPECT_EQ(game::DataManager::Now(), kStart) << "the first attempt plays on the first day";
  // 90 frames of 1/60 s make 1.5 s. Now() gives whole seconds, so it reads kStart + 1.
  for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(game::DataManager::Now(), kStart + 1);
  engine::SceneManager::LoadScene(game::DataManager::kGameplayScene);
  // The second load adds its two days on top of the second already played; the elapsed time is not
  // reset.
  EXPECT_EQ(game::DataManager::Now(), kStart + 1 + kDays * SimClock::kSecondsPerDay);
}

}  // namespace
}  // namespace app
