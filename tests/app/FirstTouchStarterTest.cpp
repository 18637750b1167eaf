// Touch-driven attempts of the window game: the first touch starts the level, and after an
// outcome a touch (not before the pause) plays again.

#include <gtest/gtest.h>

#include "app/FirstTouchStarter.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/GameplayController.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {
namespace {

class FirstTouchStarterTest : public GameFixture {
 protected:
  void Step() {
    engine_->Frame(kDt);
    starter_.Update();
  }
  app::FirstTouchStarter starter_;
};

TEST_F(FirstTouchStarterTest, TheFirstTouchStartsAndATouchAfterTheOutcomePlaysAgain) {
  StartGame(1);
  int loads = 0;
  engine::SceneManager::activeSceneChanged().Add([&](const std::string&, const std::string&) {
    ++loads;
    starter_.Reset();
  });
  Step();
  EXPECT_FALSE(Controller().isPlaying);
  Press();
  Step();
  EXPECT_TRUE(Controller().isPlaying);
  Release();
  Step();
  Controller().OnEnermyDetectedPlayer();
  Press();  // too soon: the catch is still being shown
  Step();
  Release();
  Step();
  EXPECT_EQ(loads, 0);
  for (int i = 0; i < 120; ++i) Step();
  Press();
  Step();
  Step();  // the load happens at the end of the frame that saw the touch
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(Controller().isPlaying) << "the new attempt waits for its own first touch";
}

}  // namespace
}  // namespace game::test
