/*
 * Checks when an AnimationState fires its events and completions, and what pose it leaves on a
 * skeleton. A Recorder listens to the state and notes each firing with the number of the frame
 * that caused it, so timing can be compared as whole frame numbers. The fixture loads a small test
 * skeleton whose animations cover a loop, a one-shot, stepped keys and a still pose. Pose tests
 * must call Apply on a skeleton themselves after stepping.
 */
#include "engine/anim/AnimationState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kFrame = 1.0f / 60.0f;

/// Steps an AnimationState at 1/60 and records, per frame number (1 = the first Update), what
/// fired: "event:<name>" or "complete:<animation>".
class Recorder {
 public:
  // The listeners capture `this` and the state is held by reference, so the recorder must stay
  // where it was built and the state must outlive its use.
  explicit Recorder(AnimationState& state) : state_(state) {
    state_.AddCompleteListener([this](const TrackEntry& e) { Record("complete:" + e.Name()); });
    state_.AddEventListener([this](const TrackEntry&, const EventKey& k) { Record("event:" + k.name); });
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The count goes up before Update, so whatever fires inside is logged under the frame being
      // played. A test that calls Update directly leaves the count alone.
      ++frame_;
      state_.Update(kFrame);
    }
  }

  /// Frames at which `what` fired.
  std::vector<int> FramesOf(const std::string& what) const {
    // A frame is listed once per firing, so something that fires twice in one frame shows up
    // twice.
    std::vector<int> out;
    for (const auto& [frame, text] : log_)
      if (text == what) out.push_back(frame);
    return out;
  }
  // Gives the order of all firings without their frames, for tests where the sequence matters.
  std::vector<std::string> Fired() const {
    std::vector<std::string> out;
    for (const auto& entry : log_) out.push_back(entry.second);
    return out;
  }
  int frame() const { return frame_; }

 private:
  void Record(std::string what) { log_.emplace_back(frame_, std::move(what)); }

  AnimationState& state_;
  int frame_ = 0;
  std::vector<std::pair<int, std::string>> log_;
};

class AnimationStateTest : public ::testing::Test {
 protected:
  // The order of these members matters: the state is built from the data, and the recorder adds
  // its listeners to a state that must already exist.
  std::shared_ptr<const SkeletonData> data_ = testing::LoadWalker();
  AnimationState state_{data_};
  Recorder recorder_{state_};
};

// One row of the timing table: play `animation` for `frames` steps and expect `what` to fire on
// exactly the listed frames. A missing or extra firing fails the row.
struct FiringCase {
  const char* animation;
  bool loop;
  int frames;
  const char* what;
  std::vector<int> expectedFrames;
};

class AnimationFiringTest : public AnimationStateTest, public ::testing::WithParamInterface<FiringCase> {};

// Frame n ends at n/60 s: a key at t fires on the first frame whose end reaches t.
TEST_P(AnimationFiringTest, FiresAtTheFrameItsTimeIsReached) {
  const FiringCase& c = GetParam();
  ASSERT_NE(state_.SetAnimation(0, c.animation, c.loop), nullptr);
  recorder_.Step(c.frames);
  EXPECT_THAT(recorder_.FramesOf(c.what), ElementsAreArray(c.expectedFrames));
}

// An event first heard on frame 8 has its key after 7/60 s (0.117) and no later than 8/60 s
// (0.133). In a loop of 30 frames it comes again on frame 38. Running 61 frames goes one past the
// second loop's end, which shows that nothing fires early in the third.
INSTANTIATE_TEST_SUITE_P(
    Timing, AnimationFiringTest,
    ::testing::Values(
        // 0.5 s loop: complete at the end of every loop, events in every loop.
        FiringCase{"walk", true, 90, "complete:walk", {30, 60, 90}},
        FiringCase{"walk", true, 61, "event:step", {8, 23, 38, 53}},
        FiringCase{"walk", true, 61, "event:mid", {15, 45}},
        // The same animation once: complete only once, events only in the first pass.
        FiringCase{"walk", false, 90, "complete:walk", {30}}, FiringCase{"walk", false, 90, "event:step", {8, 23}},
        // Keys on exact frame boundaries (0.1 s = frame 6, 0.25 s = frame 15).
        FiringCase{"wave", false, 60, "event:hi", {6}}, FiringCase{"wave", false, 60, "complete:wave", {15}},
        FiringCase{"wave", true, 31, "complete:wave", {15, 30}},
        // Duration taken from the last key when none is given (0.2 s = frame 12).
        FiringCase{"blink", false, 30, "complete:blink", {12}},
        // A still pose completes when it first plays; looping, on every update.
        FiringCase{"pose", false, 3, "complete:pose", {1}}, FiringCase{"pose", true, 3, "complete:pose", {1, 2, 3}}));

TEST_F(AnimationStateTest, EventsOfALoopFireBeforeItsCompleteInTimeOrder) {
  state_.SetAnimation(0, "walk", true);
  // The loop ends on frame 30. One more frame shows that its completion is not repeated and that
  // the next pass has fired nothing yet.
  recorder_.Step(31);
  EXPECT_THAT(recorder_.Fired(), ElementsAre("event:step", "event:mid", "event:step", "complete:walk"));
}

TEST_F(AnimationStateTest, OneUpdateSpanningSeveralLoopsFiresEachLoop) {
  state_.SetAnimation(0, "walk", true);
  // A single second covers two loops of 0.5 s. The expected list holds one full loop after the
  // other, so firings are not grouped by kind, and each loop's completion comes before the next
  // loop's events.
  state_.Update(1.0f);
  EXPECT_THAT(recorder_.Fired(), ElementsAre("event:step", "event:mid", "event:step", "complete:walk", "event:step",
                                             "event:mid", "event:step", "complete:walk"));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesTimeEventsAndCompletion) {
  state_.SetAnimation(0, "walk", false);
  recorder_.Step(10);  // past the first step event
  state_.timeScale = 0;
  recorder_.Step(120);
  EXPECT_THAT(recorder_.Fired(), ElementsAre("event:step"));
  // The track time still stands at the 10 frames played before the freeze.
  EXPECT_NEAR(state_.GetCurrent(0)->trackTime, 10 * kFrame, 1e-6);

  state_.timeScale = 1;
  // The walk needs 30 frames of its own time: 10 came before the freeze and 20 come now, so it
  // completes on frame 10 + 120 + 20 = 150.
  recorder_.Step(20);
  EXPECT_THAT(recorder_.FramesOf("complete:walk"), ElementsAre(150));  // 120 frozen frames later
}

TEST_F(AnimationStateTest, TimeScaleSpeedsPlaybackUp) {
  state_.timeScale = 2;
  state_.SetAnimation(0, "walk", true);
  // At double speed each step advances 1/30 s, so the 0.5 s loop takes 15 steps.
  recorder_.Step(30);
  EXPECT_THAT(recorder_.FramesOf("complete:walk"), ElementsAre(15, 30));
}

TEST_F(AnimationStateTest, OneShotHoldsItsLastPoseAfterCompleting) {
  Skeleton skeleton(data_);
  state_.SetAnimation(0, "wave", false);
  // The wave ends on frame 15, so the pose is read 25 frames after the end. It must still be the
  // final one, with neither a return to the start nor a second pass.
  recorder_.Step(40);
  state_.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->position.x, 2.0f);
  EXPECT_FLOAT_EQ(skeleton.FindSlot("hat")->color.a, 0.0f);
  EXPECT_TRUE(skeleton.FindSlot("hat")->attachmentName.empty());
}

TEST_F(AnimationStateTest, ApplyInterpolatesLinearAndHoldsSteppedKeys) {
  Skeleton skeleton(data_);
  state_.SetAnimation(0, "walk", true);
  // 60% in 0.15 s puts the next key at 0.25 s. The turn so far is 0.6 * 30 = 18 degrees, added to
  // the arm's own 90.
  recorder_.Step(9);  // 0.15 s: 60% of the way from 0 to 30 degrees
  state_.Apply(skeleton);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90 + 18, 1e-3);

  // Setting another animation on the same track replaces the walk, and the blink starts from its
  // own time zero.
  state_.SetAnimation(0, "blink", false);
  recorder_.Step(6);  // 0.1 s into a stepped key: still the key's value
  state_.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->scale.x, 2.0f);
}

TEST_F(AnimationStateTest, CompleteListenerCanChainTheNextAnimation) {
  // The watcher's wind-up: when the one-shot ends, a looping animation follows.
  state_.AddCompleteListener([this](const TrackEntry& e) {
    if (e.Name() == "wave") state_.SetAnimation(0, "walk", true);
  });
  state_.SetAnimation(0, "wave", false);
  // The walk is set while frame 15 is being updated, so its first loop takes frames 16 to 45.
  recorder_.Step(15 + 30);
  EXPECT_THAT(recorder_.FramesOf("complete:wave"), ElementsAre(15));
  EXPECT_THAT(recorder_.FramesOf("complete:walk"), ElementsAre(45));
  EXPECT_EQ(state_.GetCurrent(0)->Name(), "walk");
}

TEST_F(AnimationStateTest, ReplacingTheEntryInsideACallbackStopsItsRemainingFirings) {
  // This listener clears the track from inside the Update that is still firing. The \"mid\" event
  // itself is recorded, but the second step, the completion and the whole second loop are dropped.
  // Left alone, the same Update would give eight firings.
  state_.AddEventListener([this](const TrackEntry&, const EventKey& k) {
    if (k.name == "mid") state_.ClearTracks();
  });
  state_.SetAnimation(0, "walk", true);
  state_.Update(1.0f);  // would span two loops
  EXPECT_THAT(recorder_.Fired(), ElementsAre("event:step", "event:mid"));
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, ListenerRemovedStopsHearing) {
  int heard = 0;
  // The id returned here removes this one listener only. The recorder's own listener goes on and
  // hears the second loop on frame 60, while `heard` stays at 1.
  int id = state_.AddCompleteListener([&](const TrackEntry&) { ++heard; });
  state_.SetAnimation(0, "walk", true);
  recorder_.Step(30);
  state_.RemoveListener(id);
  recorder_.Step(30);
  EXPECT_EQ(heard, 1);
  EXPECT_THAT(recorder_.FramesOf("complete:walk"), ElementsAre(30, 60));
}

TEST_F(AnimationStateTest, SettingAnAnimationAgainRestartsIt) {
  state_.SetAnimation(0, "walk", false);
  recorder_.Step(20);
  // The restart comes 10 frames before the first pass would end, so that pass never completes. The
  // new one does, on frame 20 + 30 = 50.
  state_.SetAnimation(0, "walk", false);
  recorder_.Step(40);
  EXPECT_THAT(recorder_.FramesOf("complete:walk"), ElementsAre(50));
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackLogsAndChangesNothing) {
  state_.SetAnimation(0, "walk", true);
  recorder_.Step(5);
  // The capture begins just before the two failing calls, so the messages it holds come from them.
  LogCapture log;
  EXPECT_EQ(state_.SetAnimation(0, "run_fast", true), nullptr);
  EXPECT_EQ(state_.SetAnimation(1, "walk", true), nullptr);
  EXPECT_TRUE(log.Contains("Animation not found: run_fast"));
  EXPECT_EQ(log.Count("track 1"), 1);
  ASSERT_NE(state_.GetCurrent(0), nullptr);
  EXPECT_EQ(state_.GetCurrent(0)->Name(), "walk");
  // Five frames of track time show that the failed calls neither replaced the walk nor restarted
  // it.
  EXPECT_NEAR(state_.GetCurrent(0)->trackTime, 5 * kFrame, 1e-6);
}

TEST_F(AnimationStateTest, ClearedTracksFireNothingAndLeaveThePose) {
  Skeleton skeleton(data_);
  state_.SetAnimation(0, "wave", false);
  recorder_.Step(15);
  // The final pose is applied before the tracks are cleared. The later Apply has no animation to
  // work from and must leave the body where it is, not put it back to its setup position.
  state_.Apply(skeleton);
  state_.ClearTracks();
  recorder_.Step(60);
  state_.Apply(skeleton);
  EXPECT_THAT(recorder_.FramesOf("complete:wave"), ElementsAre(15));
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->position.x, 2.0f);
}

}  // namespace
}  // namespace engine
