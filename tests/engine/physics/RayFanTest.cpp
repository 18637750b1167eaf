// A fan of rays from one origin, cast against one broad-phase query: every ray finds exactly
// what a ray cast on its own finds, over a scatter of boxes and circles (turned, scaled, offset,
// touching, triggers, off the mask, moving), for fans of every shape; a collider switched on or
// off between two casts is seen by the rays cast after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr float kHalfField = 8;
constexpr int kLooseBoxes = 30;
constexpr int kCircles = 16;
constexpr int kFansPerCase = 40;
constexpr int kMovesPerCase = 3;

/// A field of colliders: a row of touching unit boxes (rays meet their shared edges), boxes and
/// circles strewn about, some under a turned and scaled parent, some under a container that
/// moves every fixed step, triggers among them, on the cone's layers and off them.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : rng_(seed) {
    for (int i = -6; i <= 6; ++i) MakeBox("row", {static_cast<float>(i), -3}, {1, 1}, i % 2 ? kCoverLayer : kPlayerLayer);
    GameObject* turned = GameObject::Create("turned");
    turned->transform()->SetLocalPosition({1, 2, 0});
    turned->transform()->SetLocalRotation(33);
    turned->transform()->SetLocalScale({1.5f, 0.75f, 1});
    mover = GameObject::Create("mover");
    mover->AddComponent<StepMover>()->perStep = {0.05f, -0.03f};
    Transform* parents[] = {nullptr, turned->transform(), mover->transform()};
    for (int i = 0; i < kLooseBoxes; ++i) {
      BoxCollider2D* box = MakeBox("box", Point(), {Uniform(0.1f, 2), Uniform(0.1f, 2)}, Layer(), parents[i % 3], i % 7 == 0);
      box->transform()->SetLocalRotation(Uniform(0, 360));
      if (i % 4 == 0) box->SetOffset({Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)});
    }
    for (int i = 0; i < kCircles; ++i) {
      CircleCollider2D* circle = MakeCircle("circle", Point(), Uniform(0.1f, 1.2f), Layer(), parents[i % 3], i % 5 == 0);
      if (i % 3 == 0) circle->SetOffset({Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)});
    }
    MakePlayer({-1, 0.5f});
  }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec2 Point() { return {Uniform(-kHalfField, kHalfField), Uniform(-kHalfField, kHalfField)}; }
  int Layer() { return std::array{kCoverLayer, kPlayerLayer, kRoadLayer}[rng_() % 3]; }
  std::mt19937& rng() { return rng_; }

  GameObject* mover = nullptr;

 private:
  std::mt19937 rng_;
};

enum class Spread { Even, Shuffled, WithAZeroDirection, AnyLengths };

struct FanCase {
  const char* name;
  float fovDegrees;
  int rays;
  bool clockwise;
  Spread spread;
  float distance;
};

/// The directions of a fan whose first ray points at `firstDegrees`.
std::vector<Vec2> Directions(const FanCase& c, float firstDegrees, Scatter& scatter) {
  std::vector<Vec2> dirs;
  const float step = c.rays > 1 ? c.fovDegrees / static_cast<float>(c.rays - 1) : 0;
  for (int i = 0; i < c.rays; ++i) {
    const float degrees = firstDegrees + (c.clockwise ? -step : step) * static_cast<float>(i);
    const float length = c.spread == Spread::AnyLengths ? scatter.Uniform(0.01f, 50) : 1;
    dirs.push_back(Vec2{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)} * length);
  }
  if (c.spread == Spread::Shuffled) std::shuffle(dirs.begin(), dirs.end(), scatter.rng());
  if (c.spread == Spread::WithAZeroDirection) dirs[dirs.size() / 2] = {};
  return dirs;
}

void ExpectSameHit(const RaycastHit2D& fan, const RaycastHit2D& alone, const std::string& where) {
  ASSERT_EQ(fan.collider, alone.collider) << where;
  ASSERT_EQ(fan.point, alone.point) << where;
  ASSERT_EQ(fan.normal, alone.normal) << where;
  ASSERT_EQ(fan.distance, alone.distance) << where;
  ASSERT_EQ(fan.fraction, alone.fraction) << where;
}

class RayFanTest : public ::testing::TestWithParam<FanCase> {};

TEST_P(RayFanTest, EveryRayFindsWhatARayCastOnItsOwnFinds) {
  const FanCase& c = GetParam();
  Engine engine;
  Scatter scatter(static_cast<unsigned>(std::hash<std::string>{}(c.name)));
  const LayerMask masks[] = {LayerMask::GetMask({kCoverLayer, kPlayerLayer}), LayerMask::Everything()};
  long long hits = 0;
  for (int move = 0; move < kMovesPerCase; ++move) {
    engine.Frame(kFrame);  // the container moves: the fans gather their colliders again
    for (int f = 0; f < kFansPerCase; ++f) {
      // Most fans start anywhere (some inside a collider); the rest aim their first ray exactly
      // at a collider's corner, so it grazes it.
      Vec2 origin = scatter.Point();
      float first = scatter.Uniform(-180, 180);
      if (f % 4 == 0) {
        const Vec2 corner{std::round(scatter.Uniform(-6, 7)) - 0.5f, -2.5f};  // a corner of the row
        const Vec2 to = corner - origin;
        first = std::atan2(to.y, to.x) * kRad2Deg;
      }
      const LayerMask mask = masks[f % 2];
      const std::vector<Vec2> dirs = Directions(c, first, scatter);
      std::vector<RaycastHit2D> fan(dirs.size());
      // Then the same directions from beside the first origin, as a watcher's second eye.
      for (const Vec2 from : {origin, origin + Vec2{0.5f, 0}}) {
        Physics2D::BeginRayFan(from, dirs, c.distance, mask);
        Physics2D::RaycastFan(fan);
        for (size_t i = 0; i < dirs.size(); ++i) {
          const std::string where = std::string(c.name) + ", move " + std::to_string(move) + ", fan " +
                                    std::to_string(f) + ", ray " + std::to_string(i);
          ExpectSameHit(fan[i], Physics2D::Raycast(from, dirs[i], c.distance, mask), where);
          if (HasFatalFailure()) return;
          if (fan[i]) ++hits;
        }
      }
    }
  }
  if (c.distance > 0) {
    EXPECT_GT(hits, 0) << "the rays met nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fans, RayFanTest,
    ::testing::Values(FanCase{"cone_clockwise", 40, 101, true, Spread::Even, 8},
                      FanCase{"wide_counter_clockwise", 170, 64, false, Spread::Even, 12},
                      FanCase{"beyond_a_half_turn", 300, 101, true, Spread::Even, 10},
                      FanCase{"one_ray", 0, 1, true, Spread::Even, 10},
                      FanCase{"every_ray_alike", 0, 12, true, Spread::Even, 10},
                      FanCase{"thin_and_long", 0.5f, 101, false, Spread::Even, 30},
                      FanCase{"shuffled", 90, 50, true, Spread::Shuffled, 10},
                      FanCase{"a_zero_direction", 60, 21, true, Spread::WithAZeroDirection, 10},
                      FanCase{"directions_of_any_length", 60, 31, false, Spread::AnyLengths, 10},
                      FanCase{"unbounded", 40, 101, true, Spread::Even, Physics2D::kInfinity},
                      FanCase{"zero_distance", 40, 11, true, Spread::Even, 0},
                      FanCase{"negative_distance", 40, 11, true, Spread::Even, -1}),
    [](const ::testing::TestParamInfo<FanCase>& info) { return std::string(info.param.name); });

// A cover at 2 and a body at 4 along +x, and a fan of five rays along +x.
class FanAlongARow : public ::testing::Test {
 protected:
  void SetUp() override {
    cover = MakeBox("cover", {2, 0}, {1, 1}, kCoverLayer);
    body = MakeBox("body", {4, 0}, {1, 1}, kPlayerLayer);
    Physics2D::BeginRayFan({0, 0}, dirs, 10, LayerMask::Everything());
  }
  Collider2D* HitAt(size_t ray) const { return hits[ray].collider; }

  Engine engine;
  BoxCollider2D* cover = nullptr;
  BoxCollider2D* body = nullptr;
  const std::vector<Vec2> dirs{{1, 0.04f}, {1, 0.02f}, {1, 0}, {1, -0.02f}, {1, -0.04f}};
  std::vector<RaycastHit2D> hits = std::vector<RaycastHit2D>(5);
};

TEST_F(FanAlongARow, AColliderSwitchedOffOrOnBetweenCastsIsSeenByTheRaysCastAfter) {
  const std::uint64_t cast = Physics2D::QueryWorldVersion();
  Physics2D::RaycastFan(hits);
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(HitAt(i), cover) << "ray " << i;
  EXPECT_EQ(Physics2D::QueryWorldVersion(), cast) << "casting changes nothing";

  // What the second ray's hit set off switches the cover off: the rays after it pass.
  cover->SetEnabled(false);
  const std::uint64_t off = Physics2D::QueryWorldVersion();
  EXPECT_NE(off, cast);
  Physics2D::RaycastFan(hits, 2);
  EXPECT_EQ(HitAt(1), cover) << "cast before the change";
  for (size_t i = 2; i < hits.size(); ++i) EXPECT_EQ(HitAt(i), body) << "ray " << i;

  cover->SetEnabled(true);
  const std::uint64_t on = Physics2D::QueryWorldVersion();
  EXPECT_NE(on, off) << "a collider came back";
  Physics2D::RaycastFan(hits, 4);
  EXPECT_EQ(HitAt(4), cover);
}

TEST_F(FanAlongARow, TheWorldsVersionHoldsOverAFrameThatMovedNothingAndChangesWithAMoveOrAStep) {
  const std::uint64_t before = Physics2D::QueryWorldVersion();
  Time::timeScale = 0;  // frames with no physics step
  engine.Frame(kFrame);
  EXPECT_EQ(Physics2D::QueryWorldVersion(), before) << "nothing moved";
  cover->transform()->SetLocalPosition({2, 5, 0});
  engine.Frame(kFrame);
  const std::uint64_t moved = Physics2D::QueryWorldVersion();
  EXPECT_NE(moved, before) << "the cover moved out of the row";
  Physics2D::RaycastFan(hits);
  EXPECT_EQ(HitAt(2), body) << "the rays pass where the cover was";
  Time::timeScale = 1;
  engine.Frame(0.05f);
  EXPECT_NE(Physics2D::QueryWorldVersion(), moved) << "a physics step";
}

TEST_F(FanAlongARow, AFanGivenTooLittleRoomForItsHitsSaysSoAndCastsNothing) {
  LogCapture log;
  std::vector<RaycastHit2D> few(3);
  Physics2D::RaycastFan(few);
  EXPECT_TRUE(log.Contains("RaycastFan: room for 3 hits in a fan of 5 rays"));
  for (const RaycastHit2D& hit : few) EXPECT_FALSE(hit);

  Physics2D::RaycastFan(hits, hits.size());
  for (const RaycastHit2D& hit : hits) EXPECT_FALSE(hit) << "no ray after the last";
}

}  // namespace
}  // namespace engine::test
