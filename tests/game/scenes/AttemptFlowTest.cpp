// The attempt flow: the window game's attempts, started from the home screen, the phase of an
// attempt with the flags that go with it, the outcome events the interface follows, and the
// level choice that every command shares.

#include "game/scenes/AttemptFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

// Runs the attempt flow on top of the real game. Tests that go through the interface use Step,
// which also updates flow_; the others call AttemptFlow's static operations and step the engine
// alone.
class AttemptFlowTest : public GameFixture {
 protected:
  // The flow is updated after the engine's frame, so it sees the state that frame left. Frames and
  // FramesUntil do not update flow_.
  void Step() {
    engine_->Frame(kDt);
    flow_.Update();
  }
  /// The level `index` rewritten to one look of `seconds` from distance `at`, and no objects.
  void OneLook(int index, float at, float seconds, float length = 500) {
    Level& level = DataSetUp::Levels(Data()).at(static_cast<size_t>(index));
    level.level = 2;  // no tutorial
    level.object.clear();
    // For `at` 3 and `seconds` 5 this gives "3.000000_2_5.000000", since std::to_string writes six
    // decimals.
    level.enermyDataString = {std::to_string(at) + "_2_" + std::to_string(seconds)};
    level.totalDistance = length;
    level.GenerateMilestones();
    level.GenerateEnermyData();
  }
  /// Every phase the controller passed through, in order, from the trace.
  std::vector<std::string> Phases() const {
    std::vector<std::string> out;
    // An event without a "phase" field yields an empty string, which shows up as a mismatch
    // instead of being skipped.
    for (const auto& e : Events("phase")) out.push_back(e.value("phase", ""));
    return out;
  }
  void ExpectFlags(bool playing, bool detected, bool continuing, bool finished) {
    GameplayController& gc = Controller();
    EXPECT_EQ(static_cast<bool>(gc.IsPlaying()), playing) << AttemptPhaseName(gc.phase());
    EXPECT_EQ(static_cast<bool>(gc.HasDetected()), detected) << AttemptPhaseName(gc.phase());
    EXPECT_EQ(static_cast<bool>(gc.IsContinue()), continuing) << AttemptPhaseName(gc.phase());
    EXPECT_EQ(static_cast<bool>(gc.HasFinish()), finished) << AttemptPhaseName(gc.phase());
  }
  /// The home screen's start button, clicked as the player would.
  void ClickStart() {
    ASSERT_TRUE(engine::UiSystem::Get().Click("homeScreenPanel/startBtn"));
    Step();
  }
  AttemptFlow flow_;
};

// The window game: the home screen's start button starts the attempt (a touch behind it starts
// nothing); once it is over, touches are the popup's business and never load the scene.
TEST_F(AttemptFlowTest, TheStartButtonStartsAndTouchesAfterTheOutcomeLoadNothing) {
  StartGame(1);
  int loads = 0;
  // Added after StartGame, so the game's own first scene load is not counted.
  engine::SceneManager::activeSceneChanged().Add([&](const std::string&, const std::string&) { ++loads; });
  Step();
  EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch);
  Press();
  // A frame runs between press and release, so the touch is seen as held before it ends.
  Step();
  Release();
  Step();
  EXPECT_FALSE(Controller().IsPlaying()) << "a touch behind the home screen starts nothing";
  ClickStart();
  EXPECT_TRUE(Controller().IsPlaying());
  // Reports the catch directly instead of waiting for a look to find the player.
  Controller().OnEnermyDetectedPlayer();
  // 600 frames at 1/60 s allow ten seconds of game time.
  ASSERT_TRUE(FramesUntil([] { return AttemptFlow::IsOver(); }, 600));
  // Touches beside the popup's buttons: the popup alone decides what comes next.
  constexpr engine::Vec2 kBesideTheButtons{60, 1700};
  for (int i = 0; i < 3; ++i) {
    Step();
    engine::Input::InjectPointerDown(kBesideTheButtons);
    Step();
    engine::Input::InjectPointerUp(kBesideTheButtons);
  }
  Step();
  EXPECT_EQ(loads, 0);
  // Both phases are accepted, because the test is about no scene being loaded and not about how
  // far the popup has got.
  EXPECT_TRUE(Controller().phase() == AttemptPhase::Over || Controller().phase() == AttemptPhase::Continuing)
      << AttemptPhaseName(Controller().phase());

  // An explicit load, made after the count was checked. Controller() is fetched again on each use,
  // so the lines below ask the current instance.
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  Step();
  EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch) << "the new attempt waits for its own start";
  EXPECT_FALSE(Controller().IsPlaying());
  ClickStart();
  EXPECT_TRUE(Controller().IsPlaying()) << "and its own start button starts it";
}

TEST_F(AttemptFlowTest, ACaughtAttemptGoesThroughEachPhaseWithItsFlagsAndIsOverWhenThePopupWouldOpen) {
  StartGame(1);
  // A look at distance 3 that lasts 5 seconds: the attempt begins in plain running, and the look
  // is long enough to catch a player who keeps running.
  OneLook(1, 3, 5);
  GameplayController& gc = Controller();
  int caught = 0, lost = 0, continued = 0;
  gc.onCaught.Add([&] { ++caught; });
  gc.onLost.Add([&] { ++lost; });
  gc.onContinued.Add([&] { ++continued; });
  ExpectFlags(false, false, false, false);
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  EXPECT_FALSE(AttemptFlow::Start(AttemptMode::Level)) << "one start per attempt";
  ExpectFlags(true, false, false, false);
  ASSERT_TRUE(FramesUntil([&] { return gc.phase() == AttemptPhase::Looking; }, 1200));
  ExpectFlags(true, false, false, false);
  ASSERT_TRUE(FramesUntil([&] { return gc.phase() == AttemptPhase::Caught; }, 1200)) << "the running cat is seen";
  ExpectFlags(false, true, false, false);
  EXPECT_EQ(caught, 1);
  // The outcome is known at the catch, while IsOver and onLost wait until the catch has been
  // shown.
  EXPECT_TRUE(AttemptFlow::HasOutcome());
  EXPECT_FALSE(AttemptFlow::IsOver()) << "the catch is shown first";
  ASSERT_TRUE(FramesUntil([] { return AttemptFlow::IsOver(); }, 600));
  EXPECT_EQ(lost, 1);
  bool loseSent = false;
  for (const auto& e : Events("analytics")) loseSent = loseSent || e.value("name", "") == "level_lose";
  EXPECT_TRUE(loseSent) << "\"level_lose\" goes out at the moment the attempt is over";

  gc.OnContinue();
  EXPECT_EQ(gc.phase(), AttemptPhase::Continuing);
  // The detected flag survives into Continuing and is cleared by the touch that resumes the run.
  ExpectFlags(false, true, true, false);
  EXPECT_EQ(continued, 1);
  Press();
  Frames(1);
  EXPECT_EQ(gc.phase(), AttemptPhase::Running);
  ExpectFlags(true, false, true, false);
  Frames(3);
  EXPECT_FALSE(gc.IsContinue()) << "cleared a moment after the resuming touch";
  // The waiting phase before the start is not in the trace, so the list begins with "running".
  const std::vector<std::string> expected{"running", "looking", "caught", "over", "continuing", "running"};
  EXPECT_EQ(Phases(), expected);
}

TEST_F(AttemptFlowTest, AWonAttemptIsOverOnceTheCameraHasClosedIn) {
  StartGame(1);
  // The look sits at distance 400 while the level is 12 long, so the finish comes first and no
  // look can interrupt the win.
  OneLook(1, 400, 1, 12);
  GameplayController& gc = Controller();
  int won = 0;
  gc.onWon.Add([&] { ++won; });
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  ASSERT_TRUE(FramesUntil([&] { return gc.phase() == AttemptPhase::Won; }, 1200));
  // The finished flag is set as soon as the phase is Won, but onWon follows when the attempt is
  // over.
  ExpectFlags(false, false, false, true);
  EXPECT_EQ(won, 0) << "the camera closes in first";
  ASSERT_TRUE(FramesUntil([] { return AttemptFlow::IsOver(); }, 600));
  EXPECT_EQ(won, 1);
  EXPECT_TRUE(gc.HasFinish());
}

TEST_F(AttemptFlowTest, AGiftBoxHoldsPlayAndLetsItGoInThePhaseItFound) {
  StartGame(1);
  // The look starts almost at once and lasts 30 seconds, longer than the ten seconds waited below,
  // so it is still running when the hold is released.
  OneLook(1, 0.5f, 30);
  GameplayController& gc = Controller();
  gc.Player()->SetActiveCollider(false);  // the look must not end the attempt
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  ASSERT_TRUE(FramesUntil([&] { return gc.phase() == AttemptPhase::Looking; }, 600));
  gc.HoldPlay(true);
  EXPECT_EQ(gc.phase(), AttemptPhase::Paused);
  EXPECT_FALSE(gc.IsPlaying());
  // No frame runs between hold and release, so the phase found here is the one that was put back.
  gc.HoldPlay(false);
  EXPECT_EQ(gc.phase(), AttemptPhase::Looking) << "the look still runs";
  EXPECT_TRUE(gc.IsPlaying());
}

TEST_F(AttemptFlowTest, TheModeSetsTheHalloweenSwitchAndTheStartButton) {
  StartGame();
  AttemptFlow::LoadScene(AttemptMode::Halloween);
  EXPECT_TRUE(HalloweenController::IsOn());
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Halloween));
  // Compares addresses: the attempt must use the table's own entry, with hlwLevel as a zero-based
  // index.
  EXPECT_EQ(Controller().CurLevelData(),
            &Data().Content().HalloweenLevels()[static_cast<size_t>(Data().Record().hlwLevel)]);
  AttemptFlow::LoadScene(AttemptMode::Endless);
  EXPECT_FALSE(HalloweenController::IsOn());
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Endless));
  EXPECT_EQ(Controller().Mode(), GameplayMode::Endless);
  // An endless run has no level entry, so code that reads CurLevelData has to expect null in this
  // mode.
  EXPECT_EQ(Controller().CurLevelData(), nullptr);
}

TEST_F(AttemptFlowTest, ALevelPastItsTableIsRefusedWithItsReason) {
  StartGame();
  const int normal = static_cast<int>(Data().Content().Levels().size());
  const int halloween = static_cast<int>(Data().Content().HalloweenLevels().size());
  struct Case {
    AttemptMode mode;
    int level;
    bool accepted;
  };
  // The two tables end differently. With 10 normal levels, 0 to 10 are accepted and 11 is refused;
  // with 10 Halloween levels, 9 is the last accepted and 10 is refused. Endless accepts 3 here
  // without reference to either count.
  for (const Case& c : {Case{AttemptMode::Level, 0, true}, Case{AttemptMode::Level, normal, true},
                        Case{AttemptMode::Level, normal + 1, false}, Case{AttemptMode::Level, -1, false},
                        Case{AttemptMode::Halloween, halloween - 1, true},
                        Case{AttemptMode::Halloween, halloween, false}, Case{AttemptMode::Endless, 3, true}}) {
    std::string why;
    EXPECT_EQ(AttemptFlow::ChooseLevel(c.mode, c.level, &why), c.accepted) << c.level;
    // The reason is empty exactly when the level is accepted; `why` is new in each pass, so no
    // earlier text can leak in.
    EXPECT_EQ(why.empty(), c.accepted) << why;
  }
  // The refused Halloween level came after the accepted one, so this also shows that a refusal
  // leaves the record unchanged.
  EXPECT_EQ(Data().Record().hlwLevel, halloween - 1);
}

// Parsing needs no running game, so this is a plain test without the fixture. An unknown name
// gives an empty optional.
TEST(AttemptModeTest, TheModeNamesOfTheCommandLine) {
  EXPECT_EQ(AttemptFlow::ParseMode("normal"), AttemptMode::Level);
  EXPECT_EQ(AttemptFlow::ParseMode("endless"), AttemptMode::Endless);
  EXPECT_EQ(AttemptFlow::ParseMode("halloween"), AttemptMode::Halloween);
  EXPECT_FALSE(AttemptFlow::ParseMode("sideways").has_value());
}

}  // namespace
}  // namespace game::test
