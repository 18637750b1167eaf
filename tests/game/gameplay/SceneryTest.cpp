// What the player sees of the shipped gameplay scene: the road and its decorations scroll and
// recycle, the Halloween pumpkin travels with the road and the bats have art, the watcher's second
// eye sweeps at the eyes' height, and the backdrop fills the camera's view through the win's zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

constexpr float kSpeed = 4;
/// Tiles that meet may part by a rounding error of their world corners, far below a pixel.
constexpr float kSeam = 1e-4f;
// Portrait phones and a 3:4 tablet: the widest screens the game is laid out for.
constexpr float kAspects[] = {9.0f / 16.0f, 9.0f / 19.5f, 3.0f / 4.0f};

struct Span {
  float lo, hi;
};

Span XSpan(const engine::SpriteRenderer& sr) {
  engine::Vec2 c[4];
  sr.WorldCorners(c);
  return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].x, c[1].x, c[2].x, c[3].x})};
}

Span YSpan(const engine::SpriteRenderer& sr) {
  engine::Vec2 c[4];
  sr.WorldCorners(c);
  return {std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

class SceneryTest : public GameFixture {
 protected:
  /// Level 1 started with the cat out of the watcher's sight, so nothing ends the run early.
  void StartUnseen() {
    StartGame(0);
    PressStart();
    Player().SetActiveCollider(false);
  }
  std::vector<engine::SpriteRenderer*> Tiles() {
    std::vector<engine::SpriteRenderer*> tiles;
    for (auto& r : Controller().Scenery().Parts().roads) tiles.push_back(r.Get());
    return tiles;
  }
};

TEST_F(SceneryTest, TheRoadTilesScrollWithTheRoadAndFollowEachOtherWithoutAGap) {
  StartUnseen();
  std::vector<engine::SpriteRenderer*> tiles = Tiles();
  ASSERT_EQ(tiles.size(), 2u);
  const float w = tiles[0]->boundsSize().x;
  engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  const float camX = cam->transform()->position().x;
  const float halfView = cam->orthographicSize * kAspects[2];

  const float before = tiles[0]->transform()->position().x;
  // Sixty seconds of running: 240 units, a recycle every 12.
  const int steps = static_cast<int>(60 / engine::Time::fixedDeltaTime);
  for (int i = 0; i < steps; ++i) {
    GameplayController& gc = Controller();
    gc.MoveRelativeToThePlayer(kSpeed);
    if (i == 25) {
      // Half a second in, the tiles (and their lane dashes) have moved with the road.
      EXPECT_NEAR(tiles[0]->transform()->position().x, before - 0.5f * kSpeed, 0.2f);
    }
    Span a = XSpan(*tiles[0]), b = XSpan(*tiles[1]);
    if (a.lo > b.lo) std::swap(a, b);
    ASSERT_LE(b.lo, a.hi + kSeam) << "a gap between the tiles at step " << i;
    ASSERT_LE(a.lo, camX - halfView) << "the road starts inside the view at step " << i;
    ASSERT_GE(b.hi, camX + halfView) << "the road ends inside the view at step " << i;
    for (engine::SpriteRenderer* t : tiles)
      ASSERT_LE(std::fabs(t->transform()->position().x), w + kSpeed * engine::Time::fixedDeltaTime) << "step " << i;
  }
  EXPECT_GE(Controller().Scenery().RecycledRoadTiles(), 19) << "a tile is recycled every road width";
  EXPECT_GE(Controller().Scenery().RecycledDecorations(), 4) << "the decorations are recycled too";
  for (auto& deco : Controller().Scenery().Parts().decos) EXPECT_LE(std::fabs(deco->transform()->position().x), w);
}

TEST_F(SceneryTest, TheHalloweenPumpkinTravelsWithTheRoad) {
  StartUnseen();
  engine::Transform* pot = Controller().Scenery().Parts().hlwPot->transform();
  const float start = pot->position().x;
  for (int i = 0; i < 50; ++i) Controller().MoveRelativeToThePlayer(kSpeed);
  EXPECT_NEAR(pot->position().x, start - Distance(), 1e-3f);
  EXPECT_GT(Distance(), 3.5f);
}

TEST_F(SceneryTest, TheHalloweenBatsAreDrawnWithTheirOwnSprite) {
  StartGame(0);
  auto* bats = Controller().Scenery().Parts().batEff->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(bats);
  ASSERT_TRUE(bats->sprite) << "without a sprite a particle is a plain square";
  EXPECT_FALSE(bats->sprite->shapes.empty());
}

TEST_F(SceneryTest, TheSecondEyeSweepsAtTheEyesHeight) {
  StartGame(0);
  Level& level = DataSetUp::Levels(Data()).at(0);
  level.enermyDataString = {"0_1_-1"};
  level.GenerateEnermyData();
  PressStart();
  Player().SetActiveCollider(false);
  Press();  // the cat stays put; the sweep runs on its own
  Enermy* watcher = Controller().Watcher();
  ASSERT_TRUE(FramesUntil([&] { return watcher->scanLoop; }, 400));
  const float eyeHeight = watcher->leftEye->position().y;
  float left = watcher->rightEye->position().x, right = left;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const engine::Vec3 eye = watcher->rightEye->position();
    ASSERT_NEAR(eye.y, eyeHeight, 1e-3f) << "frame " << i;
    left = std::min(left, eye.x);
    right = std::max(right, eye.x);
  }
  EXPECT_GT(right - left, 0.5f) << "the eye drifts sideways with the sweep";
}

TEST_F(SceneryTest, TheBackdropFillsTheViewFromTheStartThroughTheWinZoom) {
  StartUnseen();
  Press();  // the cat stands while the road is run to the level's end step by step
  GameplayController& gc = Controller();
  const float end = gc.CurLevelData()->totalDistance;
  while (Distance() < end) gc.MoveRelativeToThePlayer(kSpeed);
  engine::Camera* cam = engine::Camera::main();
  const engine::SpriteRenderer& bg = *gc.Scenery().Parts().bg;
  const float startSize = cam->orthographicSize;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const engine::Vec3 eye = cam->transform()->position();
    const Span x = XSpan(bg), y = YSpan(bg);
    for (float aspect : kAspects) {
      const float half = cam->orthographicSize, halfWidth = half * aspect;
      ASSERT_LE(x.lo, eye.x - halfWidth) << "frame " << frame << ", aspect " << aspect;
      ASSERT_GE(x.hi, eye.x + halfWidth) << "frame " << frame << ", aspect " << aspect;
      ASSERT_LE(y.lo, eye.y - half) << "frame " << frame;
      ASSERT_GE(y.hi, eye.y + half) << "frame " << frame;
    }
  }
  EXPECT_TRUE(gc.HasFinish());
  EXPECT_LT(cam->orthographicSize, startSize - 1) << "the zoom ran";
}

}  // namespace
}  // namespace game::test
