/*
 * Steps rigidbodies through fixed time and compares where they end up with motion worked out by
 * hand. The tests set a body up, run a known number of steps and read the result from the
 * transform, from the body or through a ray, so they also check that these agree. Bodies are made
 * at a sync rather than when the component is added, and some tests therefore run a step before
 * acting on one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr float kStep = 0.02f;
// Must stay the inverse of kStep: expected values such as 2 units at 2 units per second rest on 50
// * 0.02 = 1 second.
constexpr int kStepsPerSecond = 50;
constexpr float kTolerance = 1e-3f;

// Frames are as long as a fixed step, so one frame stands for one step.
void RunSteps(Engine& engine, int steps) {
  for (int i = 0; i < steps; ++i) engine.Frame(kStep);
}

// Makes a body with a default box, adding the two components in either order. The type is set
// last, before any step has run.
Rigidbody2D* MakeBody(Vec2 at, RigidbodyType2D type, bool rigidbodyFirst = true) {
  GameObject* go = MakeObject("body", at, 0, nullptr);
  Rigidbody2D* rb = nullptr;
  if (rigidbodyFirst) rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>();
  if (!rigidbodyFirst) rb = go->AddComponent<Rigidbody2D>();
  rb->bodyType = type;
  return rb;
}

TEST(Rigidbody, GravityPullsADynamicBodyScaledByGravityScale) {
  struct Case {
    float gravityScale;
    float expectedY;  ///< after one second of 0.02 steps (semi-implicit Euler)
  };
  // Speed is updated before position, so step k moves the body by g * dt * dt * k, and the sum of
  // 1 to 50 is 1275. That gives -9.81 * 0.0004 * 1275 = -5.003, whereas the continuous formula
  // gives -4.905, a difference far beyond the tolerance.
  const float fall = -9.81f * kStep * kStep * (kStepsPerSecond * (kStepsPerSecond + 1) / 2.0f);
  for (const Case& c : {Case{1, fall}, Case{0, 0}, Case{0.5f, fall / 2}}) {
    SCOPED_TRACE(c.gravityScale);
    Engine engine;
    Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Dynamic);
    rb->gravityScale = c.gravityScale;
    RunSteps(engine, kStepsPerSecond);
    EXPECT_NEAR(rb->transform()->position().y, c.expectedY, kTolerance);
    EXPECT_NEAR(rb->position().y, c.expectedY, kTolerance);
  }
}

TEST(Rigidbody, VelocityMovesTheTransformWhicheverComponentCameFirst) {
  for (bool rigidbodyFirst : {true, false}) {
    SCOPED_TRACE(rigidbodyFirst ? "rigidbody first" : "collider first");
    Engine engine;
    // Kinematic, so the set velocity alone moves it, with no gravity mixed in.
    Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Kinematic, rigidbodyFirst);
    rb->SetVelocity({2, 0});
    RunSteps(engine, kStepsPerSecond);
    EXPECT_NEAR(rb->transform()->position().x, 2, kTolerance);
    EXPECT_NEAR(rb->velocity().x, 2, kTolerance);
    // The collider rides on the body: a ray finds its left edge at 1.5.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 1.5f, kTolerance);
    EXPECT_EQ(hit.collider->attachedRigidbody(), rb);
  }
}

TEST(Rigidbody, MovePositionLandsOnTheTargetInOneStepThenStops) {
  Engine engine;
  Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Kinematic);
  // This step gives the body time to be made before MovePosition is called on it.
  RunSteps(engine, 1);
  rb->MovePosition({1, -0.5f});
  RunSteps(engine, 1);
  EXPECT_NEAR(rb->transform()->position().x, 1, kTolerance);
  EXPECT_NEAR(rb->transform()->position().y, -0.5f, kTolerance);
  // Covering 1 unit in one step takes a speed of 50. If that were left on the body, these five
  // steps would carry it on to x = 6.
  RunSteps(engine, 5);
  EXPECT_NEAR(rb->transform()->position().x, 1, kTolerance);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST(Rigidbody, TransformsMovedByGameCodeTeleportTheBody) {
  Engine engine;
  Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Dynamic);
  rb->gravityScale = 0;
  rb->SetVelocity({1, 0});
  RunSteps(engine, 10);
  // The body stands at 0.2 by now. The jump must replace that position but keep the velocity, so
  // ten more steps add 0.2 to the new x.
  rb->transform()->SetLocalPosition({10, 3, 0});
  RunSteps(engine, 10);
  EXPECT_NEAR(rb->transform()->position().x, 10.2f, kTolerance) << "teleported, then moved on at 1/s";
  EXPECT_NEAR(rb->transform()->position().y, 3, kTolerance);
}

TEST(Rigidbody, FreezeRotationKeepsTheBodyUpright) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen);
    Engine engine;
    Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Dynamic);
    rb->gravityScale = 0;
    rb->freezeRotation = frozen;
    // Angular speed is in degrees per second, so one second gives a quarter turn. It is set after
    // freezing, which must still win.
    rb->SetAngularVelocity(90);
    RunSteps(engine, kStepsPerSecond);
    EXPECT_NEAR(rb->transform()->rotation(), frozen ? 0 : 90, 0.01f);
  }
}

TEST(Rigidbody, ASolidColliderPushesThePlayerUnlessTheirLayersIgnoreEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    Engine engine;
    CircleCollider2D* player = MakePlayer({0, 0});
    // The cover's left face is at 0.1, inside the player's circle. It has no rigidbody and stays
    // put, so the player is the one pushed, to the left. The check asks only for a clear push, not
    // for an exact resting place.
    MakeBox("cover", {0.6f, 0}, {1, 1}, kCoverLayer);
    if (ignore) Physics2D::IgnoreLayerCollision(kPlayerLayer, kCoverLayer);
    RunSteps(engine, 20);
    float x = player->transform()->position().x;
    if (ignore)
      EXPECT_EQ(x, 0);
    else
      EXPECT_LT(x, -0.05f);
  }
}

TEST(Rigidbody, KinematicBodiesUnderAMovingContainerFollowIt) {
  Engine engine;
  GameObject* road = GameObject::Create("road");
  road->AddComponent<StepMover>()->perStep = {-0.25f, 0};
  GameObject* mover = MakeObject("mover", {4, 0}, 0, road->transform());
  mover->AddComponent<BoxCollider2D>();
  mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  // Eight steps of -0.25 carry the road 2 units left, so the mover goes from 4 to 2 in the world
  // while its local x stays 4. Writing the body's world position back as a local one would break
  // the second check.
  RunSteps(engine, 8);
  EXPECT_NEAR(mover->transform()->position().x, 2, kTolerance);
  EXPECT_FLOAT_EQ(mover->transform()->localPosition().x, 4) << "no drift written back";
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}, 20).point.x, 1.5f, kTolerance);
}

TEST(Rigidbody, ACopyKeepsSettingsAndVelocityButNotTheBody) {
  Engine engine;
  Rigidbody2D* rb = MakeBody({0, 0}, RigidbodyType2D::Kinematic);
  rb->gravityScale = 0.25f;
  rb->freezeRotation = true;
  rb->SetVelocity({3, 1});
  RunSteps(engine, 1);
  // The original has moved one step, to (0.06, 0.02), and the copy starts from there. After one
  // more step both should be at x = 0.12, which needs the copied velocity to reach the copy's own
  // body.
  GameObject* copy = Instantiate(rb->gameObject());
  auto* rc = copy->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rc->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rc->gravityScale, 0.25f);
  EXPECT_TRUE(rc->freezeRotation);
  EXPECT_EQ(rc->velocity(), Vec2(3, 1));
  EXPECT_FALSE(rc->isSimulated()) << "the body is made at the next sync";
  RunSteps(engine, 1);
  EXPECT_TRUE(rc->isSimulated());
  EXPECT_NEAR(rc->transform()->position().x, rb->transform()->position().x, kTolerance)
      << "copied where the original was, then moving alongside it";
}

}  // namespace
}  // namespace engine::test
