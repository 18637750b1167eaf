// The gameplay controller through the real scene: running and stopping, the road's movement,
// the layout of a level, the win, the catch and the continue.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {
namespace {

class GameplayControllerTest : public GameFixture {};

// Finding a controller never makes one: a cat without a gameplay scene around it reads a
// distance of 0 and the scene stays as it was.
TEST(GameplayControllerLookupTest, ADistanceQueryWithNoControllerAddsNothingToTheScene) {
  engine::Engine engine;
  engine::GameObject* go = engine::GameObject::Create("Player");
  auto* player = go->AddComponent<PlayerController>();
  EXPECT_EQ(player->DistanceTraveled(), 0.0f);
  player->Update();
  player->FixedUpdate();
  EXPECT_EQ(GameplayController::Instance(), nullptr);
  EXPECT_TRUE(engine.FindObjectsOfType<GameplayController>().empty());
}

TEST_F(GameplayControllerTest, HoldingFromTheStartKeepsTheRoadStillAndReleaseMovesItNextStep) {
  StartGame(0);
  Press();
  PressStart();
  Frames(60);
  EXPECT_FLOAT_EQ(Distance(), 0);
  Release();
  engine_->Frame(0.001f);  // the release lands, no fixed step yet
  EXPECT_FLOAT_EQ(Distance(), 0);
  engine_->Frame(engine::Time::fixedDeltaTime);
  EXPECT_GT(Distance(), 0);
}

TEST_F(GameplayControllerTest, OneStepAtSpeedFiveMovesTheTargetByATenthAndTheContainerMostOfTheGap) {
  StartGame(0);
  GameplayController& gc = Controller();
  gc.MoveRelativeToThePlayer(5);
  EXPECT_NEAR(gc.Road().Target().x, -0.1f, 1e-6);
  EXPECT_NEAR(gc.Road().Container()->localPosition().x, -0.1f * 0.98f, 1e-6);
}

// The road moves in fixed steps of 0.02 s; drawn at 60 Hz it must still move the same amount
// every frame (the simulation alone moves it 6, 6, 6, 6, 7 and then 0 pixels).
TEST_F(GameplayControllerTest, TheRoadIsDrawnMovingTheSameStepEveryFrameAt60Hz) {
  StartGame(1);
  PressStart();
  Frames(120);  // running at full speed
  ASSERT_TRUE(Controller().IsPlaying());
  const engine::Transform* road = Controller().Road().Container();
  ASSERT_NE(road, nullptr);
  std::vector<float> drawn, simulated;
  for (int frame = 0; frame < 30; ++frame) {
    engine_->Frame(kDt);
    simulated.push_back(road->position().x);
    drawn.push_back(road->position().x + road->DrawOffset(engine_->stepShare()).x);
  }
  const float perFrame = (drawn.front() - drawn.back()) / static_cast<float>(drawn.size() - 1);
  ASSERT_GT(perFrame, 0) << "the road does not move";
  bool simulationStandsStill = false;
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i - 1] - drawn[i], perFrame, perFrame * 0.01f) << "frame " << i;
    if (simulated[i] == simulated[i - 1]) simulationStandsStill = true;
  }
  EXPECT_TRUE(simulationStandsStill) << "every frame had a fixed step: nothing to smooth";
}

TEST_F(GameplayControllerTest, TheLevelIsWonAtItsLengthAndLevelWinCarriesTheLevelBeforeItsIncrement) {
  StartGame(0);
  const float length = Data().Content().Levels()[0].totalDistance;
  PressStart();
  // Run by moving the road directly: no look may interrupt this test.
  GameplayController& gc = Controller();
  gc.Watcher()->OnDisableObject();
  while (Distance() < length - 0.05f) gc.MoveRelativeToThePlayer(20);
  EXPECT_FALSE(gc.HasFinish());
  gc.MoveRelativeToThePlayer(20);
  Frames(1);
  EXPECT_TRUE(gc.HasFinish());
  EXPECT_FALSE(gc.IsPlaying());
  EXPECT_EQ(Data().CurLevel(), 1);
  auto wins = Events("analytics");
  bool sawWin = false;
  for (const auto& e : wins)
    if (e.value("name", "") == "level_win") {
      sawWin = true;
      EXPECT_EQ(e["params"].value("level", ""), "0");
    }
  EXPECT_TRUE(sawWin);

  // The cat steps right, then the camera closes in on it and zooms.
  engine::Camera* cam = engine::Camera::main();
  const float sizeBefore = cam->orthographicSize;
  Frames(90);
  // The cat stands at world x = 0 until the win.
  EXPECT_NEAR(Player().transform()->position().x, GameplayController::kWinStep, 1e-3);
  engine::Vec3 expected = Player().transform()->position() + GameplayController::kCameraFocusOffset;
  EXPECT_NEAR(cam->transform()->position().x, expected.x, 1e-3);
  EXPECT_NEAR(cam->transform()->position().y, expected.y, 1e-3);
  EXPECT_LT(cam->orthographicSize, sizeBefore - 1.0f);
}

TEST_F(GameplayControllerTest, WinningTheLastLevelDrawsAFakeLevelThatTheNextStartPlays) {
  StartGame();
  DataManager& dm = Data();
  const int last = static_cast<int>(dm.Content().Levels().size()) - 1;
  dm.SetCurLevel(last);
  PressStart();
  GameplayController& gc = Controller();
  gc.Watcher()->OnDisableObject();
  gc.OnPlayerFinish();
  EXPECT_EQ(dm.CurLevel(), last + 1);
  const int fake = dm.CurFakeLevel();
  EXPECT_GE(fake, 10);
  EXPECT_LE(fake, static_cast<int>(dm.Content().Levels().size()) - 6);
  EXPECT_EQ(GameplayController::NormalLevelIndex(), fake);
}

TEST_F(GameplayControllerTest, ACatchStopsPlayOnceAndAContinueWaitsForATouchStandingUntilRelease) {
  StartGame(0);
  PressStart();
  Frames(5);
  GameplayController& gc = Controller();
  gc.OnEnermyDetectedPlayer();
  gc.OnEnermyDetectedPlayer();  // a second ray in the same frame changes nothing
  EXPECT_TRUE(gc.HasDetected());
  EXPECT_FALSE(gc.IsPlaying());
  int catches = 0;
  for (const auto& a : Events("anim"))
    if (a.value("name", "") == "found") ++catches;
  EXPECT_EQ(catches, 1);

  Press();  // a touch while caught and without a continue does nothing
  Frames(2);
  Release();
  Frames(2);
  EXPECT_TRUE(gc.HasDetected());

  gc.OnContinue();
  EXPECT_TRUE(gc.IsContinue());
  Frames(10);
  EXPECT_TRUE(gc.HasDetected()) << "still stopped until the first touch";
  Press();
  Frames(1);
  EXPECT_FALSE(gc.HasDetected());
  EXPECT_TRUE(gc.IsPlaying());
  Frames(3);
  EXPECT_FALSE(gc.IsContinue()) << "cleared 0.02 s after the touch";
  const engine::TrackEntry* t = Player().anim->AnimationState().GetCurrent(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Name(), "stand") << "the finger is still down";
  Release();
  Frames(2);
  EXPECT_EQ(Player().anim->AnimationState().GetCurrent(0)->Name(), "run");
}

}  // namespace
}  // namespace game::test
