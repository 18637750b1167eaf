// The cones cast each look's rays as a fan against one broad-phase query, with directions turned
// from the first rather than computed per ray. Played by the bot through every shipped level,
// headless as `sim` plays it (nothing is drawn: drawing moves no collider), after every frame
// each ray of each cone out is cast again on its own:
// - along the fan's own direction, it finds exactly the fan's hit (collider, point, normal);
// - along the direction the cone computed from the ray's angle before, it stops at the same
//   collider, at a point that differs only by the float rounding of the two directions; only a
//   ray that grazes the edge of a collider may fall on the other side of it.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <string>

#include "app/Bot.h"
#include "game/scenes/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/data/DataManager.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/scenes/AttemptFlow.h"

namespace app {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCases = 9;
constexpr int kFramesAtMost = 60 * 300;
/// The old directions came from an angle stepped down 100 times in float: up to about 3e-5 rad
/// off the turned ones, which moves a hit along a surface met at a slant by a few thousandths.
constexpr float kPointTolerance = 5e-3f;
// Where a finger presses the home screen's start button (reference pixels).
constexpr engine::Vec2 kStartButtonPoint{540, 1500};

using Hits = std::array<engine::RaycastHit2D, game::FieldOfView::kRayCount>;

/// What a cone's rays meet when each is its own ray cast, its direction from its own angle: how
/// the cone cast them before its fan.
Hits RaysFromAngles(const game::FieldOfView& cone) {
  Hits hits;
  float angle = cone.startingAngle;
  const float step = cone.fov / static_cast<float>(game::FieldOfView::kRayCount - 1);
  for (engine::RaycastHit2D& hit : hits) {
    engine::Vec3 dir = game::FieldOfView::GetVectorFromAngle(angle);
    hit = engine::Physics2D::Raycast(cone.origin.xy(), dir.xy(), cone.viewDistance, cone.layerMask);
    angle -= step;
  }
  return hits;
}

/// Moved sideways by kGrazeMargin to either side, the ray no longer stops at `hit`'s collider:
/// it passes that close to the edge of its outline.
constexpr float kGrazeMargin = 1e-3f;
bool Grazes(const game::FieldOfView& cone, engine::Vec2 dir, const engine::RaycastHit2D& hit) {
  if (!hit) return false;
  const engine::Vec2 side = engine::Vec2{-dir.y, dir.x}.Normalized() * kGrazeMargin;
  for (const float sign : {-1.0f, 1.0f}) {
    const engine::Vec2 moved = cone.origin.xy() + side * sign;
    if (engine::Physics2D::Raycast(moved, dir, cone.viewDistance, cone.layerMask).collider != hit.collider) return true;
  }
  return false;
}

/// What the rays along the fan's last directions meet, each cast on its own.
Hits RaysAlongTheFan(const game::FieldOfView& cone) {
  Hits hits;
  for (size_t i = 0; i < hits.size(); ++i)
    hits[i] = engine::Physics2D::Raycast(cone.origin.xy(), cone.RayDirections()[i], cone.viewDistance, cone.layerMask);
  return hits;
}

/// Where a ray was cast, for a failure's message: written out only when an assertion fails, as
/// building it for every ray of every frame would cost more than the casts themselves.
struct RayAt {
  int level, frame;
  size_t ray;
};
std::ostream& operator<<(std::ostream& out, const RayAt& at) {
  return out << "level " << at.level << " frame " << at.frame << " ray " << at.ray;
}

struct Compared {
  long long rays = 0;
  long long hits = 0;
  long long grazes = 0;  ///< rays whose old direction fell on the other side of an edge
};

/// Plays the level with the bot to its outcome; after every frame, each cone out casts its rays
/// all three ways and they are compared.
void PlayAndCompare(engine::Engine& engine, game::AttemptMode mode, int level, Compared& compared) {
  std::string why;
  ASSERT_TRUE(game::AttemptFlow::ChooseLevel(mode, level, &why)) << why;
  game::AttemptFlow::LoadScene(mode);
  engine::Input::InjectPointerDown(kStartButtonPoint);
  engine.Frame(kDt);
  engine::Input::InjectPointerUp(kStartButtonPoint);
  ASSERT_TRUE(game::AttemptFlow::Start(mode)) << "level " << level;
  Bot bot;
  for (int frame = 0; frame < kFramesAtMost && !game::AttemptFlow::IsOver(); ++frame) {
    bot.Act();
    engine.Frame(kDt);
    game::GameplayController* gc = game::GameplayController::Instance();
    ASSERT_NE(gc, nullptr);
    for (const auto& cone : gc->Cones()) {
      if (!cone || !cone->gameObject()->activeInHierarchy()) continue;
      const Hits before = RaysFromAngles(*cone);
      cone->Rebuild();
      const Hits& fan = cone->RayHits();
      const Hits alone = RaysAlongTheFan(*cone);
      for (size_t i = 0; i < fan.size(); ++i) {
        const engine::RaycastHit2D &inFan = fan[i], &onItsOwn = alone[i], &fromAngle = before[i];
        ++compared.rays;
        if (inFan) ++compared.hits;
        const RayAt where{level, frame, i};
        ASSERT_EQ(inFan.collider, onItsOwn.collider) << where;
        ASSERT_EQ(inFan.point, onItsOwn.point) << where;
        ASSERT_EQ(inFan.normal, onItsOwn.normal) << where;
        if (inFan.collider != fromAngle.collider) {
          const engine::Vec3 oldDir = game::FieldOfView::GetVectorFromAngle(
              cone->startingAngle - static_cast<float>(i) * cone->fov / (game::FieldOfView::kRayCount - 1));
          ASSERT_TRUE(Grazes(*cone, cone->RayDirections()[i], inFan) || Grazes(*cone, oldDir.xy(), fromAngle))
              << where << ": another collider, away from any edge";
          ++compared.grazes;
          continue;
        }
        ASSERT_NEAR(inFan.point.x, fromAngle.point.x, kPointTolerance) << where;
        ASSERT_NEAR(inFan.point.y, fromAngle.point.y, kPointTolerance) << where;
      }
    }
  }
}

/// Each case plays every kCases-th level of the normal and the Halloween tables, from its own.
class ConeRaysTest : public ::testing::TestWithParam<int> {};

TEST_P(ConeRaysTest, EveryRayOfTheFanStopsWhereARayCastOnItsOwnStops) {
  game::ScratchDataDir scratch;
  engine::Engine engine;
  game::ServicesGuard services;
  game::SessionOptions options;
  options.dataDir = scratch.path().string();
  options.probeUrl = game::LocalProbeUrl(options);
  options.steppedFrames = true;
  std::string why;
  ASSERT_TRUE(game::OpenGameFiles(options, &why)) << why;
  ASSERT_TRUE(game::AttemptFlow::CreateGame(&why)) << why;
  game::DataManager* dm = game::DataManager::Instance();
  const game::PlayerData freshRecord = dm->Record();
  struct Track {
    game::AttemptMode mode;
    size_t levels;
  };
  const Track tracks[] = {{game::AttemptMode::Level, dm->Content().Levels().size()},
                          {game::AttemptMode::Halloween, dm->Content().HalloweenLevels().size()}};
  Compared compared;
  int played = 0;
  for (const Track& track : tracks)
    for (size_t level = 0; level < track.levels; ++level, ++played) {
      if (played % kCases != GetParam()) continue;
      dm->RestoreRecord(freshRecord);
      PlayAndCompare(engine, track.mode, static_cast<int>(level), compared);
      if (HasFatalFailure()) return;
    }
  EXPECT_GT(compared.rays, 0) << "no cone was ever out";
  EXPECT_GT(compared.hits, 0) << "no ray ever met a collider";
  std::cout << compared.rays << " rays, " << compared.hits << " hits, " << compared.grazes << " grazing an edge\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ConeRaysTest, ::testing::Range(0, kCases));

}  // namespace
}  // namespace app
