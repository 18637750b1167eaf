// The vision cone: ray directions and the fan mesh, covers that stop rays short, the catch
// reported once however many rays reach the cat, and when a cone casts at all.

#include <cmath>
#include <memory>
#include <optional>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/objects/RealBirdObject.h"
#include "tests/game/gameplay/WatcherFixture.h"

namespace game::test {
namespace {

// Runs the scene's vision cones for whole frames and checks what they leave behind: fan vertices,
// the detected state, recorded events and collider states. A test sets a cone's origin, start
// angle, field of view and length, usually through Aim, then calls Frames before it reads the
// mesh, because the fan is built during a frame. Vertex 0 is the apex and vertex i + 1 is the end
// of ray i, so vertex 1 is the first ray, 51 the middle one and 101 the last. Angles are in
// degrees, counter-clockwise from +x, while the fan sweeps clockwise from its start angle.
constexpr float kTol = 1e-3f;
// High above the cat and pointing down at it, the way the watcher's eye looks at the road.
constexpr engine::Vec3 kEye{0, 4.55f, -0.02f};

class FieldOfViewTest : public WatcherFixture {
 protected:
  /// The first cone alone, switched on and aimed.
  FieldOfView* Aim(engine::Vec3 origin, float startAngle, float fovDegrees, float length) {
    // Activation comes last, so the cone is fully aimed before a frame can cast it. Passing false
    // to SetOrigin leaves the view distance alone.
    FieldOfView* cone = cones[0];
    cone->SetOrigin(origin, false);
    cone->SetStartAngle(startAngle);
    cone->SetFoV(fovDegrees);
    cone->SetViewDistance(length);
    cone->gameObject()->SetActive(true);
    return cone;
  }
  static engine::Vec3 Ray(float degrees) {
    // A unit vector in the z 0 plane; callers scale it by the ray length and add the origin.
    float rad = degrees * engine::kDeg2Rad;
    return {std::cos(rad), std::sin(rad), 0};
  }
  void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
  }
};

TEST_F(FieldOfViewTest, NinetyDegreesFromMinus45FansClockwiseToMinus135AsAnArcOfTheViewDistance) {
  const engine::Vec3 origin{5, 20, -0.02f};  // nothing in reach
  FieldOfView* cone = Aim(origin, -45, 90, 2);
  Frames(1);

  const engine::Mesh& mesh = *cone->mesh;
  // 101 rays plus the apex give 102 vertices, and the 100 gaps between neighbouring rays give 100
  // triangles, or 300 indices. These asserts stop the test before the fixed indices below could
  // run past the arrays.
  ASSERT_EQ(mesh.vertexCount(), 102);
  ASSERT_EQ(mesh.uv().size(), 102u);
  ASSERT_EQ(mesh.triangles().size(), 300u);
  ExpectNear(mesh.vertices()[0], origin, "the apex");
  ExpectNear(mesh.vertices()[1], origin + Ray(-45) * 2, "the first ray points down-right");
  // The rays are 90 / 100 = 0.9 degrees apart, so ray 50 lies at -45 - 50 * 0.9 = -90.
  ExpectNear(mesh.vertices()[51], origin + engine::Vec3{0, -2, 0}, "ray 50 points straight down");
  ExpectNear(mesh.vertices()[101], origin + Ray(-135) * 2, "the last ray points down-left");
  for (int i = 1; i <= 101; ++i) {
    engine::Vec3 v = mesh.vertices()[static_cast<size_t>(i)];
    ASSERT_NEAR(std::hypot(v.x - origin.x, v.y - origin.y), 2.0f, kTol) << "vertex " << i;
    // A ray that hits nothing keeps the origin's z.
    ASSERT_FLOAT_EQ(v.z, origin.z);
  }
  // Triangle t joins the apex to the ends of rays t and t + 1, so neighbours share an edge and the
  // fan has no gaps.
  for (int t = 0; t < 100; ++t) {
    EXPECT_EQ(mesh.triangles()[static_cast<size_t>(3 * t)], 0);
    EXPECT_EQ(mesh.triangles()[static_cast<size_t>(3 * t + 1)], t + 1);
    EXPECT_EQ(mesh.triangles()[static_cast<size_t>(3 * t + 2)], t + 2);
  }
  ExpectNear(mesh.bounds().center, origin, "bounds centre");
  // The bounds are a fixed cube around the origin, far larger than this fan of radius 2, rather
  // than a fit to its vertices.
  ExpectNear(mesh.bounds().size, {1000, 1000, 1000}, "bounds size");
  EXPECT_EQ(cone->gameObject()->GetComponent<engine::MeshFilter>()->mesh, cone->mesh);
}

TEST_F(FieldOfViewTest, SetAimDirectionCentresTheFanAndSetOriginResetsTheLengthOnlyWhenAsked) {
  FieldOfView* cone = Aim({5, 20, 0}, 0, 40, 3);
  cone->SetAimDirection({0, -1, 0});
  // Straight down is 270 degrees; the start lies half the 40 degree view before it, at 270 + 20 =
  // 290. The middle ray is then back at 270 and ends at y 20 - 3 = 17.
  EXPECT_FLOAT_EQ(cone->GetStartAngle(), 290.0f);
  Frames(1);
  ExpectNear(cone->mesh->vertices()[51], engine::Vec3{5, 17, 0}, "the middle ray follows the aim");

  cone->SetOrigin({1, 2, 0}, false);
  EXPECT_FLOAT_EQ(cone->viewDistance, 3.0f);
  cone->SetOrigin({1, 2, 0}, true);
  EXPECT_FLOAT_EQ(cone->viewDistance, 0.5f);
}

struct CoverCase {
  const char* what;
  // Empty means that no cover is added.
  std::optional<engine::Vec2> coverCenter;
  bool caught;
  float firstRayStopsAtY;
};

class FieldOfViewCoverTest : public FieldOfViewTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FieldOfViewCoverTest, OnlyACoverBetweenTheEyeAndTheCatHidesIt) {
  const CoverCase& c = GetParam();
  if (c.coverCenter) AddCover(*c.coverCenter, {3, 0.3f});
  // Rays from -87 to -93 degrees: every one of them would reach the top of the shipped cat's
  // collider (half a unit wide) at y 1.
  FieldOfView* cone = Aim(kEye, -87, 6, 10);
  Frames(1);
  EXPECT_EQ(static_cast<bool>(gc->HasDetected()), c.caught);
  // Even the outermost ray, 3 degrees off vertical, drifts only about 3.55 * tan(3) = 0.19
  // sideways on its way from y 4.55 to y 1, inside the collider's half width of 0.25.
  engine::Vec3 first = cone->mesh->vertices()[1];
  EXPECT_NEAR(first.y, c.firstRayStopsAtY, kTol) << "the ray stops at what it hits";
  EXPECT_FLOAT_EQ(first.z, 0.0f) << "a hit point lies at z 0";
}

// A cover 0.3 high centred at y 2 has its top at 2.15, above the cat's top at 1, so it stops the
// ray first. Centred at -1, its top is at -0.85 and the cat is hit before it. The what text
// becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Covers, FieldOfViewCoverTest,
                         ::testing::Values(CoverCase{"open_road", std::nullopt, true, 1.0f},
                                           CoverCase{"cover_between", engine::Vec2{0, 2.0f}, false, 2.15f},
                                           CoverCase{"cover_beyond_the_cat", engine::Vec2{0, -1.0f}, true, 1.0f}),
                         [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.what); });

TEST_F(FieldOfViewTest, ManyRaysOfTwoConesOnTheCatInOneFrameRunTheCatchOnce) {
  Aim(kEye, -80, 20, 10);
  FieldOfView* second = cones[1];
  // Half a unit to the right of the first eye, with a fan from -85 to -105 degrees that still
  // covers the cat, so both cones have rays on it in the same frame.
  second->SetOrigin(kEye + engine::Vec3{0.5f, 0, 0}, false);
  second->SetStartAngle(-85);
  second->SetFoV(20);
  second->SetViewDistance(10);
  second->gameObject()->SetActive(true);
  Frames(1);

  EXPECT_TRUE(gc->HasDetected());
  EXPECT_FALSE(gc->IsPlaying());
  EXPECT_EQ(CountAnims("found"), 1);
  EXPECT_EQ(Events("vibrate").size(), 1u);
  EXPECT_EQ(CountAudio(engine::AudioEventKind::OneShot, "SFX", SoundController::PLAYER_DEAD), 1);
  EXPECT_FALSE(playerCollider->enabled());
  EXPECT_FALSE(gc->CheckEnermyScan()) << "the catch hides the cones";
  // The cat stays caught, and later frames must not replay the catch.
  Frames(5);
  EXPECT_EQ(CountAnims("found"), 1);
}

TEST_F(FieldOfViewTest, ARayThatReachesAPerchedBirdMakesItFlyAndTheRaysAfterItPass) {
  engine::GameObject* go = engine::GameObject::Create("Bird");
  go->SetLayer(GameLayers::kBird);
  go->transform()->SetLocalPosition({3, 3, 0});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.4f, 0.4f});
  go->AddComponent<RealBirdObject>();
  // Every ray points at the bird, far from the cat; the first one reaches it.
  FieldOfView* cone = Aim({0, 3, 0}, 1, 2, 10);
  Frames(1);
  EXPECT_FALSE(box->enabled()) << "the bird took flight";
  // The bird's near face is at x 3 - 0.2 = 2.8.
  EXPECT_NEAR(cone->mesh->vertices()[1].x, 2.8f, kTol) << "the first ray stopped at the bird";
  engine::Vec3 last = cone->mesh->vertices()[101];
  // The bird's collider goes off during the fan's own casting, so a later ray of the same frame
  // already runs its full length of 10.
  EXPECT_NEAR(std::hypot(last.x, last.y - 3), 10.0f, kTol) << "the last ray passed the flown bird";
  EXPECT_FALSE(gc->HasDetected());
}

struct CastCase {
  const char* what;
  bool active;
  float gameTimeScale;
  bool caught;
};

class FieldOfViewCastTest : public FieldOfViewTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(FieldOfViewCastTest, AConeCastsEveryFrameWhileActiveEvenWithTheGamePaused) {
  const CastCase& c = GetParam();
  FieldOfView* cone = Aim(kEye, -80, 20, 10);
  // Aim has switched the cone on, but no frame has run yet, so an inactive case never casts and
  // its mesh stays empty.
  cone->gameObject()->SetActive(c.active);
  engine::Time::timeScale = c.gameTimeScale;
  Frames(2);
  EXPECT_EQ(static_cast<bool>(gc->HasDetected()), c.caught);
  EXPECT_EQ(cone->mesh->vertexCount(), c.active ? 102 : 0);
}

TEST_F(FieldOfViewTest, TheConesEdgeIsBuiltWhileARendererDrawsAndNotInARunThatDrawsNothing) {
  FieldOfView* cone = Aim({5, 20, -0.02f}, -45, 90, 2);  // nothing in reach: the cone stays out
  ASSERT_TRUE(cone->edge);
  Frames(1);
  EXPECT_EQ(cone->edge->mesh->vertexCount(), 0) << "nothing draws: no edge";
  EXPECT_EQ(cone->mesh->vertexCount(), 102) << "the fan itself is built all the same";

  engine::RenderSystem::Install(std::make_unique<engine::NullRenderer>());
  Frames(1);
  // The outline is a closed loop through the apex and the 101 ray ends: 102 sides with 4 vertices
  // for a quad on each.
  EXPECT_EQ(cone->edge->mesh->vertexCount(), 4 * 102) << "one quad along each side of the fan's outline";
}

TEST_F(FieldOfViewTest, OverFramesWithNoPhysicsStepTheRaysSeeACoverPutMovedAndTakenAway) {
  // Down at the road beside the cat, with the game paused: no physics step moves anything.
  const engine::Vec3 eye{5, 4.55f, -0.02f};
  FieldOfView* cone = Aim(eye, -87, 6, 10);
  engine::Time::timeScale = 0;
  auto firstStop = [&] { return cone->mesh->vertices()[1].y; };
  // The first ray points 87 degrees below the horizontal and runs its full 10 units, ending near y
  // 4.55 - 9.99 = -5.44.
  const float open = eye.y - 10 * std::sin(87 * engine::kDeg2Rad);
  Frames(2);
  EXPECT_NEAR(firstStop(), open, kTol) << "nothing in reach";

  engine::BoxCollider2D* cover = AddCover({5, 2.0f}, {3, 0.3f});
  // One frame must be enough: the ray queries have to pick up a collider change without waiting
  // for a physics step.
  Frames(1);
  EXPECT_NEAR(firstStop(), 2.15f, kTol) << "a cover put across the rays";
  Frames(2);
  EXPECT_NEAR(firstStop(), 2.15f, kTol) << "it stays";
  cover->transform()->SetLocalPosition({5, 1.0f, 0});
  Frames(1);
  // The top is now at 1.0 + 0.15 = 1.15; a ray still using the old position would stop at 2.15.
  EXPECT_NEAR(firstStop(), 1.15f, kTol) << "the cover moved down";
  cover->SetEnabled(false);
  Frames(1);
  EXPECT_NEAR(firstStop(), open, kTol) << "the cover taken away";
  engine::Time::timeScale = 1;
}

// The paused case expects a catch with a time scale of 0, so casting must not depend on scaled
// time.
INSTANTIATE_TEST_SUITE_P(States, FieldOfViewCastTest,
                         ::testing::Values(CastCase{"active", true, 1, true},
                                           CastCase{"active_while_paused", true, 0, true},
                                           CastCase{"inactive", false, 1, false}),
                         [](const ::testing::TestParamInfo<CastCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game::test
