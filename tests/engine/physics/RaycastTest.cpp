/*
 * Checks the ray and overlap queries of Physics2D against small scenes whose hit points can be
 * worked out by hand. An Engine is alive before any object is made, and the queries are static
 * calls that find the current scene without being handed it. Much of what is checked is timing:
 * switching a collider or its layer must show in the very next query, while a moved transform is
 * looked for after SyncTransforms or in a later frame. Engine::Frame(0) serves to begin such a
 * frame without running a fixed step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

// An absolute tolerance. The reach cases at 1.4 and 1.6 lie 0.1 either side of a face at 1.5, so
// they are far outside it.
constexpr float kTolerance = 1e-4f;

// Three unit boxes along +x: a cover at 2, the player's layer at 4, a trigger on the road
// layer at 6. Rays go right from the origin.
class RayRow : public ::testing::Test {
 protected:
  // The boxes are one unit wide, so their near faces are at 1.5, 3.5 and 5.5, the numbers expected
  // below. The engine member already exists when SetUp runs.
  void SetUp() override {
    cover = MakeBox("cover", {2, 0}, {1, 1}, kCoverLayer);
    body = MakeBox("body", {4, 0}, {1, 1}, kPlayerLayer);
    zone = MakeBox("zone", {6, 0}, {1, 1}, kRoadLayer, nullptr, true);
  }
  // Owns the scene: the collider pointers below are only borrowed and must not be used once the
  // engine is gone.
  Engine engine;
  BoxCollider2D* cover = nullptr;
  BoxCollider2D* body = nullptr;
  BoxCollider2D* zone = nullptr;
};

// One ray from the origin along +x. hitX is checked both as the point's x and as the distance,
// which agree only because the ray starts at x = 0; it is not read when a miss is expected.
struct MaskCase {
  const char* name;
  LayerMask mask;
  float distance;
  const char* expected;  ///< object hit, or "" for none
  float hitX;
};

TEST_F(RayRow, StopsAtTheNearestColliderOnTheMask) {
  // A collider off the mask does not stop the ray: with the player's layer alone it passes the
  // cover and meets the body at 4 - 0.5 = 3.5. Lengths 1.4 and 1.6 bracket the cover's face at
  // 1.5.
  const MaskCase cases[] = {
      {"everything", LayerMask::Everything(), 100, "cover", 1.5f},
      {"player only skips the cover", LayerMask::GetMask({kPlayerLayer}), 100, "body", 3.5f},
      {"player and road", LayerMask::GetMask({kPlayerLayer, kRoadLayer}), 100, "body", 3.5f},
      {"a trigger on the mask is hit", LayerMask::GetMask({kRoadLayer}), 100, "zone", 5.5f},
      {"empty mask", LayerMask::Nothing(), 100, "", 0},
      {"too short to reach", LayerMask::Everything(), 1.4f, "", 0},
      {"just reaches", LayerMask::Everything(), 1.6f, "cover", 1.5f},
      {"unbounded", LayerMask::GetMask({kRoadLayer}), Physics2D::kInfinity, "zone", 5.5f},
      {"layers nobody uses", LayerMask::GetMask({0, 31}), 100, "", 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
    if (std::string(c.expected).empty()) {
      // A miss must read as false and also carry a null collider. The loop then moves on, because
      // the checks below dereference the collider.
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.collider, nullptr);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    EXPECT_NEAR(hit.point.x, c.hitX, kTolerance);
    EXPECT_NEAR(hit.point.y, 0, kTolerance);
    EXPECT_NEAR(hit.distance, c.hitX, kTolerance);
    // The normal points back against the ray, out of the left face that was hit.
    EXPECT_NEAR(hit.normal.x, -1, kTolerance);
  }
}

TEST_F(RayRow, DirectionLengthDoesNotMatterAndZeroDirectionHitsNothing) {
  // The length limit and the reported distance are in world units, not multiples of the direction.
  // Counted in lengths of this vector, the face at 1.5 would come back as 1.5 / 25 = 0.06.
  RaycastHit2D longDir = Physics2D::Raycast({0, 0}, {25, 0}, 3);
  ASSERT_TRUE(longDir);
  EXPECT_NEAR(longDir.distance, 1.5f, kTolerance);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100)) << "nothing behind the origin";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));
}

TEST_F(RayRow, ARayStartingInsideAColliderHitsItAtItsOrigin) {
  // The cover spans x 1.5 to 2.5 and y -0.5 to 0.5, so this origin is inside it. There is no face
  // to meet on the way in, so the hit has distance 0, the origin as its point and the reversed ray
  // direction as its normal.
  RaycastHit2D hit = Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, cover);
  EXPECT_FLOAT_EQ(hit.distance, 0);
  EXPECT_FLOAT_EQ(hit.point.x, 2.2f);
  EXPECT_FLOAT_EQ(hit.normal.x, -1);
  EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100, LayerMask::GetMask({kPlayerLayer})).collider, body)
      << "a collider off the mask does not hold the ray";

  // Rays of one fan share their origin; what holds it is known again once the world changes.
  cover->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100).collider, body) << "switched off between two rays";
  cover->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100).collider, cover);
  // A move, unlike the SetEnabled calls above, is followed by SyncTransforms here, as no new frame
  // begins before the next ray. At -5 the cover is behind the origin, which leaves the body as the
  // first hit.
  cover->transform()->SetLocalPosition({-5, 0, 0});
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {1, 0}, 100).collider, body) << "moved away, then synced";
}

// One way of taking the cover out of the queries and the step that undoes it. Each pair must
// restore the scene fully, since all the ways run in turn on the same cover.
struct SwitchOff {
  const char* name;
  std::function<void(BoxCollider2D*)> off;
  std::function<void(BoxCollider2D*)> on;
};

TEST_F(RayRow, ASwitchedOffColliderIsNotHitAndComesBackWhenSwitchedOn) {
  GameObject* holder = GameObject::Create("holder");
  // The holder gives the "parent inactive" way something to switch other than the cover's own
  // object.
  cover->transform()->SetParent(holder->transform());
  auto* rb = cover->gameObject()->AddComponent<Rigidbody2D>();
  // Kinematic, so gravity does not pull the cover off the ray during the frames run at the end of
  // each pass.
  rb->bodyType = RigidbodyType2D::Kinematic;
  const SwitchOff ways[] = {
      {"collider disabled", [](BoxCollider2D* c) { c->SetEnabled(false); },
       [](BoxCollider2D* c) { c->SetEnabled(true); }},
      {"object inactive", [](BoxCollider2D* c) { c->gameObject()->SetActive(false); },
       [](BoxCollider2D* c) { c->gameObject()->SetActive(true); }},
      {"parent inactive", [](BoxCollider2D* c) { c->transform()->parent()->gameObject()->SetActive(false); },
       [](BoxCollider2D* c) { c->transform()->parent()->gameObject()->SetActive(true); }},
      {"rigidbody disabled", [](BoxCollider2D* c) { c->GetComponent<Rigidbody2D>()->SetEnabled(false); },
       [](BoxCollider2D* c) { c->GetComponent<Rigidbody2D>()->SetEnabled(true); }},
  };
  for (const SwitchOff& w : ways) {
    SCOPED_TRACE(w.name);
    // Proves that the previous way was undone; without it a cover that stayed off would make the
    // next way pass for the wrong reason.
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, cover);
    // No frame in between: the vision cone switches the player's collider off between two of
    // its rays and the later rays must pass.
    w.off(cover);
    EXPECT_FALSE(cover->isSimulated());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, body);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    w.on(cover);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, cover);
    // Asks again after a frame, so that a cover which came back at once must also still be there
    // once the engine has run.
    engine.Frame(kFrame);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, cover);
  }
}

TEST(Raycast, CollidersUnderAMovingContainerAreHitWhereTheyAreNow) {
  Engine engine;
  GameObject* road = GameObject::Create("road");
  road->AddComponent<StepMover>()->perStep = {-0.5f, 0};
  MakeBox("cover", {10, 0}, {1, 1}, kCoverLayer, road->transform());

  // Ten fixed steps at 0.02 s: the container is 5 units further left, and the ray cast in
  // the frame (after the steps) sees it there.
  for (int i = 0; i < 12; ++i) engine.Frame(kFrame);
  // Compares the absolute count, so the test relies on it standing at zero when this Engine
  // starts. Ten steps of -0.5 bring the box from 10 to 5 and its near face to 4.5.
  ASSERT_EQ(Time::fixedStepCount, 10);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 4.5f, kTolerance);

  // Moved by game code outside a step: seen by the first query of the next frame, or at once
  // after SyncTransforms.
  road->transform()->SetLocalPosition(road->transform()->localPosition() - Vec3{2, 0, 0});
  // The box moves to 3, so its face is at 2.5. A zero-length frame adds no step, which would shift
  // the road by another 0.5.
  engine.Frame(0);
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100).point.x, 2.5f, kTolerance);
  road->transform()->SetLocalPosition(road->transform()->localPosition() + Vec3{1, 0, 0});
  Physics2D::SyncTransforms();
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100).point.x, 3.5f, kTolerance);
}

// A collider that sat still through several frames of queries is no longer placed again at each
// sync; whatever changes it afterwards, even a move of an ancestor whose placement another reader
// had already taken, still shows at the next frame's first query.
TEST(Raycast, AColliderAtRestFollowsEveryLaterChange) {
  struct Case {
    const char* name;
    std::function<void(Transform& road, Transform& holder, BoxCollider2D& box)> change;
    float hitX;  ///< where a ray from the origin along +x meets the box afterwards
  };
  // The box starts at 10 with its face at 9.5. Scaling the road by 2 doubles both the distance and
  // the width: centre 20, half width 1, face at 19. Growing the box to 3 gives 10 - 1.5 = 8.5. A
  // negative hitX means that no hit is expected.
  const Case cases[] = {
      {"nothing changed", [](Transform&, Transform&, BoxCollider2D&) {}, 9.5f},
      {"the road moved after its placement was read elsewhere",
       [](Transform& road, Transform& holder, BoxCollider2D&) {
         (void)holder.position();
         road.SetLocalPosition({-3, 0, 0});
       },
       6.5f},
      {"the holder moved twice with no read between",
       [](Transform&, Transform& holder, BoxCollider2D&) {
         holder.SetLocalPosition({1, 0, 0});
         holder.SetLocalPosition({2, 0, 0});
       },
       11.5f},
      {"the road scaled", [](Transform& road, Transform&, BoxCollider2D&) { road.SetLocalScale({2, 1, 1}); }, 19},
      {"the box grew", [](Transform&, Transform&, BoxCollider2D& box) { box.SetSize({3, 1}); }, 8.5f},
      {"the box's offset changed", [](Transform&, Transform&, BoxCollider2D& box) { box.SetOffset({-2, 0}); }, 7.5f},
      {"the box left the cone's layer",
       [](Transform&, Transform&, BoxCollider2D& box) { box.gameObject()->SetLayer(kRoadLayer); }, -1},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no change carries over into the next one.
    Engine engine;
    GameObject* road = GameObject::Create("road");
    GameObject* holder = GameObject::Create("holder", road->transform());
    BoxCollider2D* box = MakeBox("box", {10, 0}, {1, 1}, kCoverLayer, holder->transform());
    const LayerMask cone = LayerMask::GetMask({kCoverLayer});
    // One query in each of three frames lets the box come to rest in the sense described above;
    // changing it sooner would not test the resting state.
    for (int i = 0; i < 3; ++i) {
      engine.Frame(kFrame);
      ASSERT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100, cone).point.x, 9.5f, kTolerance) << c.name;
    }
    c.change(*road->transform(), *holder->transform(), *box);
    engine.Frame(0);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, cone);
    if (c.hitX < 0) {
      EXPECT_FALSE(hit) << c.name;
      continue;
    }
    ASSERT_TRUE(hit) << c.name;
    EXPECT_NEAR(hit.point.x, c.hitX, kTolerance) << c.name;
  }
}

TEST(Raycast, ShapesTakeTheWorldRotationScaleAndOffset) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({5, 0, 0});
  parent->transform()->SetLocalRotation(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  // A 1 x 3 box offset 1 along its local x. The parent's scale makes it 2 x 6 with offset 2,
  // and the quarter turn lays it across the ray: centre (5, 2), 6 wide along x.
  BoxCollider2D* box = MakeBox("box", {0, 0}, {1, 3}, 0, parent->transform());
  // The quarter turn must apply to the offset too. Scaled but not turned, it would put the centre
  // at (7, 0), with the box reaching only y = 1, and the ray at y = 2 would miss.
  box->SetOffset({1, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 2}, {1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 2, kTolerance) << "centre (5, 2), 6 wide along x after the turn";

  // With its offset the circle is centred at (0, -9), level with the ray. Radius 0.5 times the x
  // scale 3 gives 1.5; after SetRadius(1) the same scale gives 3.
  CircleCollider2D* circle = MakeCircle("circle", {0, -10}, 0.5f);
  circle->SetOffset({0, 1});
  circle->transform()->SetLocalScale({3, 1, 1});  // the larger scale wins
  hit = Physics2D::Raycast({-10, -9}, {1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.point.x, -1.5f, kTolerance);

  // Fields changed at run time rebuild the shape before the next query.
  circle->SetRadius(1);
  engine.Frame(0);
  EXPECT_NEAR(Physics2D::Raycast({-10, -9}, {1, 0}, 100).point.x, -3, kTolerance);
}

TEST(Raycast, ALayerChangedAtRunTimeIsMatchedByTheMask) {
  Engine engine;
  BoxCollider2D* bird = MakeBox("bird", {3, 0}, {1, 1}, kRoadLayer);
  LayerMask cone = LayerMask::GetMask({kCoverLayer});
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, cone));
  // No frame or sync stands between this and the next ray, so the new layer has to count at once.
  bird->gameObject()->SetLayer(kCoverLayer);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, cone).collider, bird);
}

TEST(Raycast, OverlapQueriesFindCollidersOnTheMask) {
  Engine engine;
  BoxCollider2D* box = MakeBox("box", {0, 0}, {2, 2}, kCoverLayer);
  CircleCollider2D* zone = MakeCircle("zone", {5, 0}, 1, kRoadLayer, nullptr, true);
  struct Case {
    const char* name;
    Vec2 at;
    float radius;
    LayerMask mask;
    Collider2D* expected;
  };
  // The box spans -1 to 1 and the trigger 4 to 6. The circle at 2.6 stops at 1.1, short of the
  // box, but reaches 4.1 on the other side, which is why its mask leaves the trigger's layer out.
  // The circle at 2.4 ends at 3.9 and can take every layer.
  const Case cases[] = {
      {"point in the box", {0.9f, -0.9f}, 0, LayerMask::Everything(), box},
      {"point just outside", {1.1f, 0}, 0, LayerMask::Everything(), nullptr},
      {"point in the trigger", {5.5f, 0.5f}, 0, LayerMask::Everything(), zone},
      {"point off the mask", {0, 0}, 0, LayerMask::GetMask({kRoadLayer}), nullptr},
      {"circle reaching the box", {2.4f, 0}, 1.5f, LayerMask::Everything(), box},
      {"circle short of the box", {2.6f, 0}, 1.5f, LayerMask::GetMask({kCoverLayer}), nullptr},
      {"circle reaching the trigger", {3.5f, 0}, 0.6f, LayerMask::GetMask({kRoadLayer}), zone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider2D* found =
        c.radius > 0 ? Physics2D::OverlapCircle(c.at, c.radius, c.mask) : Physics2D::OverlapPoint(c.at, c.mask);
    EXPECT_EQ(found, c.expected);
  }
  // Asks this one collider directly, with no mask involved.
  EXPECT_TRUE(box->OverlapPoint({0.5f, 0.5f}));
  EXPECT_FALSE(box->OverlapPoint({1.5f, 0.5f}));
}

TEST(Raycast, InstantiatedCollidersJoinTheWorldAndTemplatesStayOut) {
  Engine engine;
  GameObject* tpl = GameObject::CreateTemplate("Coin");
  tpl->SetLayer(kRoadLayer);
  auto* c = tpl->AddComponent<CircleCollider2D>();
  c->SetRadius(0.5f);
  c->SetTrigger(true);
  tpl->transform()->SetLocalPosition({3, 0, 0});
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));

  // The copy takes over the template's position, so the circle of radius 0.5 at x = 3 is met at
  // 2.5. The earlier miss on the same ray shows that the hit is due to the copy.
  GameObject* coin = Instantiate(tpl);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), coin);
  EXPECT_NEAR(hit.point.x, 2.5f, kTolerance);
  EXPECT_TRUE(static_cast<CircleCollider2D*>(hit.collider)->isTrigger());
}

}  // namespace
}  // namespace engine::test
