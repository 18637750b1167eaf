/*
 * Runs tweens by stepping an Engine through frames of fixed length and checks values, callbacks
 * and the number still playing. Tweens are started through static calls and advance inside
 * Engine::Frame, so nothing moves between frames. Expected values follow from frame counts: 60
 * frames make one second.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void Frames(Engine& e, int n, float dt = kDt) {
  for (int i = 0; i < n; ++i) e.Frame(dt);
}

TEST(Tween, MovesWithTheEaseAndCompletesOnce) {
  Engine engine;
  Transform* t = GameObject::Create("a")->transform();
  int completed = 0;
  Tweens::LocalMove(t, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Half of the one-second tween, so x is half of 6. The 40 frames after it run past the end,
  // where the value must stop at 6 and the callback must not repeat.
  Frames(engine, 30);
  EXPECT_NEAR(t->localPosition().x, 3, 1e-3);
  Frames(engine, 40);
  EXPECT_FLOAT_EQ(t->localPosition().x, 6);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST(Tween, DefaultEaseIsOutQuad) {
  Engine engine;
  float v = 0;
  Tweens::Value(0, 1, 1, [&](float x) { v = x; });
  Frames(engine, 30);
  // OutQuad is 1 - (1 - t)^2, so 0.75 at half time; being above 0.5 tells it from a linear or
  // slow-starting ease.
  EXPECT_NEAR(v, Evaluate(Ease::OutQuad, 0.5f), 1e-3);
  EXPECT_GT(v, 0.5f);
}

TEST(Tween, UnscaledTweenCompletesAtTimeScaleZeroScaledOneWaits) {
  Engine engine;
  Time::timeScale = 0;
  bool unscaledDone = false, scaledDone = false, delayed = false;
  Tweens::Value(0, 1, 0.5f, [](float) {}).SetUpdate(true).OnComplete([&] { unscaledDone = true; });
  Tweens::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] { scaledDone = true; });
  Tweens::DelayedCall(0.5f, [&] { delayed = true; });
  Frames(engine, 40);
  EXPECT_TRUE(unscaledDone);
  EXPECT_TRUE(delayed) << "delayed calls ignore the time scale by default";
  EXPECT_FALSE(scaledDone);
}

TEST(Tween, YoyoLoopsGoThereAndBack) {
  Engine engine;
  float v = -1;
  int completed = 0;
  // Each direction counts as one cycle, so two loops are there and back once, one second in all. A
  // frame moves v by 10 / 30, about 0.33, so the tolerance of 0.5 allows for being one frame off.
  Tweens::Value(0, 10, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completed;
  });
  Frames(engine, 30);  // end of the first cycle
  EXPECT_NEAR(v, 10, 0.5);
  Frames(engine, 15);  // half way back
  EXPECT_NEAR(v, 5, 0.5);
  Frames(engine, 20);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_EQ(completed, 1);

  float forever = 0;
  Tweens::Value(0, 1, 0.1f, [&](float x) { forever = x; }).SetLoops(-1, LoopType::Yoyo);
  Frames(engine, 600);
  EXPECT_EQ(Tweens::PlayingCount(), 1) << "infinite loops never complete";
}

TEST(Tween, KillByTargetStopsWithoutCompletingUnlessAsked) {
  Engine engine;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  bool aDone = false, bDone = false;
  Tweens::LocalMove(a, {10, 0, 0}, 1).OnComplete([&] { aDone = true; });
  Tweens::LocalMove(b, {10, 0, 0}, 1).OnComplete([&] { bDone = true; });
  Frames(engine, 10);
  float aStopped = a->localPosition().x;
  // Kill returns how many tweens it stopped. With true as second argument the tween also jumps to
  // its end value and runs its OnComplete.
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  // Long enough for a to reach 10 if its tween were still running.
  Frames(engine, 60);
  EXPECT_FLOAT_EQ(a->localPosition().x, aStopped);
  EXPECT_FALSE(aDone);
  EXPECT_FLOAT_EQ(b->localPosition().x, 10);
  EXPECT_TRUE(bDone);
}

TEST(Tween, TweensOfADestroyedTargetDieWithIt) {
  Engine engine;
  GameObject* go = GameObject::Create("a");
  bool done = false;
  Tweens::LocalMove(go->transform(), {1, 0, 0}, 1).OnComplete([&] { done = true; });
  Destroy(go);
  // The destroy lands at the end of the first frame; the other 89 outlast the one-second tween, so
  // a survivor would have completed.
  Frames(engine, 90);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST(Tween, ShakeStaysWithinStrengthAndReturnsHome) {
  Engine engine;
  Transform* t = GameObject::Create("a")->transform();
  t->SetLocalPosition({1, 2, 0});
  Tweens::ShakePosition(t, 0.5f, 0.3f, 20, 90, true);
  float maxOff = 0;
  for (int i = 0; i < 40; ++i) {
    engine.Frame(kDt);
    maxOff = std::max(maxOff, (t->localPosition() - Vec3{1, 2, 0}).Length());
  }
  EXPECT_GT(maxOff, 0.05f);
  // The bound is the diagonal of a square with side 0.3: 0.3 times the root of 2, rounded up
  // slightly.
  EXPECT_LE(maxOff, 0.3f * 1.4143f);
  // Compared exactly: the start position must be restored, not merely approached.
  EXPECT_EQ(t->localPosition(), (Vec3{1, 2, 0}));
}

TEST(Tween, DelayHoldsTheStartValueUntilItBegins) {
  Engine engine;
  Transform* t = GameObject::Create("a")->transform();
  Tweens::LocalMoveX(t, 4, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(engine, 20);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0);
  t->SetLocalPosition({2, t->localPosition().y, t->localPosition().z});  // the tween starts from where the target is when it begins
  // 45 frames are 0.75 s, half way through the move that began at 0.5 s, so x is near 3, between 2
  // and 4.
  Frames(engine, 25);
  EXPECT_GT(t->localPosition().x, 2);
  Frames(engine, 30);
  EXPECT_FLOAT_EQ(t->localPosition().x, 4);
}

}  // namespace
}  // namespace engine::test
