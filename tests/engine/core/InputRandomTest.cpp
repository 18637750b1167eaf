/*
 * Checks pointer and key input as frames see it, and the ranges and repeatability of Random.
 * Injected input shows up in the queries after the next Frame, so each step injects first, runs a
 * frame and then asks. Random keeps shared state, so the tests seed it before they draw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"

namespace engine::test {
namespace {

TEST(Input, PressHoldAndReleaseAcrossFrames) {
  Engine engine;
  Input::InjectPointerDown({10, 20});
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
  engine.Frame(1 / 60.f);
  // The press is reported for one frame; after that only the held state remains, which mouse
  // button 0 reports too.
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::InjectPointerUp({10, 20});
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  // A tap inside one frame is both a press and a release.
  Input::InjectPointerDown({0, 0});
  Input::InjectPointerUp({0, 0});
  Input::InjectKey(Key::Escape, true);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

TEST(Random, RangesAndSeeding) {
  Random::InitState(7);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "integer max is exclusive";
    ints.insert(v);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // With 2000 draws, each of 0, 1 and 2 should have come up; the fixed seed makes the outcome the
  // same on each run.
  EXPECT_EQ(ints.size(), 3u);
  // Equal bounds leave no integer below the maximum, and the minimum is returned.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Random, AKeptStateDrawsTheSameNumbersAgain) {
  Random::InitState(3);
  for (int i = 0; i < 700; ++i) Random::Range(0, 10);  // past one turn of the generator's table
  // Taken in the middle of the sequence, so the state has to hold the current position and not
  // just the seed.
  const std::string kept = Random::SaveState();
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000000));
  Random::InitState(4);  // other numbers in between
  Random::Range(0, 10);
  // The generator was reseeded and used in between, so the match below can only come from the
  // restored state.
  Random::RestoreState(kept);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000000), first[static_cast<size_t>(i)]) << i;
}

}  // namespace
}  // namespace engine::test
