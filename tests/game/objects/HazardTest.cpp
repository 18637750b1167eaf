// Movers, birds, slippery patches, sliding strips and speed zones: each acts on contact on its
// own terms.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/data/RoadObjectIds.h"
#include "game/objects/ChangeVelocityObject.h"
#include "game/objects/MoveObject.h"
#include "game/objects/RealBirdObject.h"
#include "game/objects/SliceObject.h"
#include "game/objects/SlipObject.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameLayers.h"
#include "tests/game/objects/RoadObjectFixture.h"

namespace game::test {
namespace {

// Drives the cat into hazards spawned from the pool and checks what each contact does to the
// hazard, the cat or the road. A test calls StartRoad before it uses the other helpers, because
// they read the running scene. It then lets the cat run into the object or holds it still with
// Stand. Results are read from component state, recorded sounds and trace events, some of them as
// the difference between two counts. SlideTest and SpeedZoneTest extend the same fixture to run
// one test body over several kinds of hazard.
class HazardTest : public RoadObjectFixture {
 protected:
  /// How often road objects of kind `id` reported that their mechanic showed.
  int MechanicsShown(int id) const {
    // Held in one local so that begin() and end() come from the same list.
    const auto shown = Events("mechanic");
    // An event without an "id" field reads as -1 instead of failing.
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [id](const auto& f) { return f.value("id", -1) == id; }));
  }

  /// Holds the finger down and lets the cat see it, so it stands still.
  void Stand() {
    // A press is taken up by the next step, so the cat stands only after one has run.
    Press();
    Steps(1);
    // A failed ASSERT leaves this helper alone; the calling test still goes on.
    ASSERT_FALSE(Player().IsMoving());
  }

  /// The road's movement in the next physics step, as a running speed (world units per second).
  float RoadSpeedOverOneStep() {
    // The road's x falls as the cat runs, so before minus after is positive when running and
    // negative when sliding back. A target going from 0 to -0.1 in a 0.02 s step gives 5.
    const float before = Controller().Road().Target().x;
    Steps(1);
    return (before - Controller().Road().Target().x) / engine::Time::fixedDeltaTime;
  }

  /// A ray straight down onto the road at world x, on the cones' layers.
  static engine::RaycastHit2D RayDownAt(float x) {
    // The ray covers y from 5 down to -5, and a collider outside that span is missed.
    return engine::Physics2D::Raycast({x, 5.0f}, {0, -1}, 10.0f, GameLayers::ConeMask());
  }

  // Counts the starts of "run" on the cat over all recorded "anim" events, so a caller compares
  // two readings to learn how many fell between them.
  int RunRestarts() {
    const std::string player = Player().gameObject()->name;
    auto events = Events("anim");
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::Trace::Fields& f) {
      return f.value("obj", "") == player && f.value("name", "") == "run";
    }));
  }
};

TEST_F(HazardTest, AMoverTouchedByTheCatDrivesAtItsSpeedOnlyWhilePlayingAndUndetected) {
  StartRoad();
  MoveObject* mover = SpawnAhead<MoveObject>(RoadObjectId::kMover, 1.5f);
  ASSERT_NE(mover, nullptr);
  // The test sets its own speed to get a known distance; the negative sign also selects the "left"
  // animation checked below.
  mover->speed = -2.0f;
  ASSERT_TRUE(StepsUntil([&] { return mover->isMove; }, 100)) << "the cat never touched the mover";
  EXPECT_EQ(Current(mover->anim.Get()), "left");
  EXPECT_TRUE(mover->anim->AnimationState().GetCurrent(0)->loop);
  EXPECT_EQ(Played(SoundController::CAR_MUSIC, mover->gameObject()->name), 1);
  EXPECT_TRUE(mover->audioSource->loop);

  Stand();
  // x is a reference into the transform and follows the mover, while start is a copy. The position
  // is local to the road, so scrolling the road does not change it.
  const float& x = mover->transform()->localPosition().x;
  float start = x;
  Steps(50);
  EXPECT_NEAR(x - start, -2.0f, 1e-3f) << "one second of driving at -2";

  GameplayController& gc = Controller();
  gc.HoldPlay(true);
  start = x;
  Steps(10);
  EXPECT_EQ(x, start) << "no driving while the game is not playing";
  // Play resumes before the phase changes, so in the next check only the Caught phase can be
  // holding the mover.
  gc.HoldPlay(false);
  gc.SetPhase(AttemptPhase::Caught);
  Steps(10);
  EXPECT_EQ(x, start) << "no driving once the cat has been seen";
}

// The mover goes back to the pool in the middle of its drive, with isMove set and "left" playing,
// so the next spawn has real leftovers to clear.
TEST_F(HazardTest, AMoverTakenFromThePoolAgainStartsParked) {
  StartRoad();
  MoveObject* mover = SpawnAhead<MoveObject>(RoadObjectId::kMover, 1.5f);
  ASSERT_NE(mover, nullptr);
  ASSERT_TRUE(StepsUntil([&] { return mover->isMove; }, 100));
  SmartPool::Instance()->Despawn(mover->gameObject());
  // A standing cat cannot reach the reused mover, four units ahead, and set it off again.
  Stand();
  MoveObject* reused = SpawnAhead<MoveObject>(RoadObjectId::kMover, 4.0f);
  // The checks below mean something only for the same instance; a new mover would be parked
  // anyway.
  ASSERT_EQ(reused, mover);
  EXPECT_FALSE(reused->isMove);
  const float parkedAt = reused->transform()->localPosition().x;
  Steps(20);
  EXPECT_EQ(reused->transform()->localPosition().x, parkedAt);
  EXPECT_EQ(Current(reused->anim.Get()), "");
}

TEST_F(HazardTest, ABirdStopsRaysUntilOneTouchesItThenFliesOffAndIsGone) {
  StartRoad();
  // The finger stays down for the whole test, so the road holds still and birdX and otherX stay
  // valid for the later rays.
  Stand();
  RealBirdObject* bird = SpawnAhead<RealBirdObject>(RoadObjectId::kBird, 3.0f);
  // The second bird is the control: it shows that a flight affects only the bird that was touched.
  RealBirdObject* untouched = SpawnAhead<RealBirdObject>(RoadObjectId::kBird, 6.0f);
  ASSERT_NE(bird, nullptr);
  ASSERT_NE(untouched, nullptr);
  ASSERT_NE(bird, untouched);
  Steps(1);
  const float birdX = bird->transform()->position().x;
  const float otherX = untouched->transform()->position().x;
  engine::RaycastHit2D hit = RayDownAt(birdX);
  ASSERT_TRUE(hit) << "a perched bird is on the cones' layers";
  EXPECT_EQ(hit.collider, bird->col.Get());

  bird->OnAction();  // as the cone does for a ray that reaches it
  EXPECT_EQ(Current(bird->anim.Get()), RealBirdObject::kFlyAnimation);
  EXPECT_FALSE(bird->anim->AnimationState().GetCurrent(0)->loop);
  EXPECT_EQ(Played(SoundController::BIRD_FLY_AWAY, bird->gameObject()->name), 1);
  EXPECT_FALSE(RayDownAt(birdX)) << "the next ray passes at once";
  bird->OnAction();  // called again while flying: still one flight
  EXPECT_EQ(MechanicsShown(RoadObjectId::kBird), 1) << "one flight, reported once";

  engine::GameObject* go = bird->gameObject();
  ASSERT_TRUE(FramesUntil([&] { return !go->activeSelf(); }, 3 * 60)) << "the flight ends and the bird is gone";
  EXPECT_NE(go->transform()->parent(), SmartPool::Instance()->Container()) << "a bird that flew is not pooled again";
  // The parent and the free list are checked separately, because an entry left in the list could
  // be handed out again wherever the object hangs.
  const Pool* pool = SmartPool::Instance()->PoolOf(Template(RoadObjectId::kBird));
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(
      std::none_of(pool->inactive.begin(), pool->inactive.end(), [&](const auto& free) { return free.Get() == go; }));

  EXPECT_TRUE(untouched->gameObject()->activeSelf());
  EXPECT_EQ(Current(untouched->anim.Get()), "");
  hit = RayDownAt(otherX);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, untouched->col.Get()) << "a bird no ray touched stays perched";
}

/// What the road does in one step on a sliding hazard: slide back, run, both, or nothing.
enum class RoadMoves { SlideBack, Run, RunMinusSlide, Still };

// One row of the slide table: the hazard, the state of the cat and the road movement expected.
struct SlideCase {
  int id;
  bool standing;
  bool detected;
  RoadMoves moves;
  const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlideCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const SlideCase& c, std::ostream* out) { *out << c.what; }

class SlideTest : public HazardTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, SlidingHazardsMoveTheRoadByTheirOwnRules) {
  const SlideCase& c = GetParam();
  StartRoad();
  // The cat has to be still before the hazard appears under it; otherwise its first steps inside
  // would be running ones.
  if (c.standing) Stand();
  NPC* hazard = SpawnAhead<NPC>(c.id, 0.0f);
  ASSERT_NE(hazard, nullptr);
  Steps(2);  // the cat is inside from the first step: it enters, then stays
  // The cast is picked by id and is valid only while the table holds just kSlip and kStrip.
  // Another kind would be cast to SliceObject.
  const float slide = c.id == RoadObjectId::kSlip ? static_cast<SlipObject*>(hazard)->sliceSpeed
                                                  : static_cast<SliceObject*>(hazard)->sliceSpeed;
  // With a slide of zero, sliding back would look like standing still, and RunMinusSlide like Run.
  ASSERT_GT(slide, 0);
  EXPECT_EQ(Player().isSlice, c.id == RoadObjectId::kSlip) << "only the slippery patch makes the steps slip";
  // The cat is seen only after two steps inside, so the hazard has already had its chance to act
  // and report.
  if (c.detected) Controller().SetPhase(AttemptPhase::Caught);
  const float run = Player().speedMove;
  // With a run of 3 and a slide of 1, SlideBack expects -1, Run 3, RunMinusSlide 2 and Still 0.
  const float expected = c.moves == RoadMoves::SlideBack       ? -slide
                         : c.moves == RoadMoves::Run           ? run
                         : c.moves == RoadMoves::RunMinusSlide ? run - slide
                                                               : 0.0f;
  EXPECT_NEAR(RoadSpeedOverOneStep(), expected, 1e-3f);
  // More steps inside the same hazard would expose a report repeated on each step.
  Steps(3);
  // The strip moves a running cat too, the patch only a standing one. The rows seen later still
  // count 1, as their report came before the phase changed.
  const bool movedTheCat = c.id == RoadObjectId::kStrip || c.standing;
  EXPECT_EQ(MechanicsShown(c.id), movedTheCat ? 1 : 0) << "reported once per visit, and only when it moved the cat";
}

// A running cat keeps its full speed on the patch but loses the slide on the strip. Tests are
// named by index because GoogleTest names cannot hold the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Hazards, SlideTest,
    ::testing::Values(SlideCase{RoadObjectId::kSlip, true, false, RoadMoves::SlideBack, "standing on a slippery patch"},
                      SlideCase{RoadObjectId::kSlip, false, false, RoadMoves::Run, "running across a slippery patch"},
                      SlideCase{RoadObjectId::kStrip, true, false, RoadMoves::SlideBack, "standing on a sliding strip"},
                      SlideCase{RoadObjectId::kStrip, false, false, RoadMoves::RunMinusSlide,
                                "running on a sliding strip"},
                      SlideCase{RoadObjectId::kSlip, true, true, RoadMoves::Still, "standing on a patch once seen"},
                      SlideCase{RoadObjectId::kStrip, false, true, RoadMoves::Still, "on a strip once seen"}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(HazardTest, LeavingASlipperyPatchGivesTheCatItsOwnStepsBack) {
  StartRoad();
  SpawnAhead<SlipObject>(RoadObjectId::kSlip, 0.0f);
  Steps(2);
  // Without this check the wait below would succeed at once for a patch that never took hold.
  ASSERT_TRUE(Player().isSlice);
  EXPECT_TRUE(StepsUntil([&] { return !Player().isSlice; }, 200)) << "running off the patch";
}

class SpeedZoneTest : public HazardTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpeedZoneTest, ASpeedZoneChangesTheCatsSpeedOnlyWhileItIsInside) {
  const int id = GetParam();
  StartRoad();
  const float start = Player().speedMove;
  auto* zone = SpawnAhead<ChangeVelocityObject>(id, 3.0f);
  ASSERT_NE(zone, nullptr);
  // A zone with no bonus would leave the speed unchanged, and the wait for entry could not end.
  ASSERT_NE(zone->bonusSpeed, 0);
  // Read after the start, so the "run" that begins the level is not counted.
  const int runsBefore = RunRestarts();
  ASSERT_TRUE(StepsUntil([&] { return Player().speedMove != start; }, 200)) << "the cat never entered";
  EXPECT_FLOAT_EQ(Player().speedMove, start + zone->bonusSpeed);
  // The sound depends on the sign of the bonus, the restart of "run" below on the kind of zone.
  EXPECT_EQ(Played(SoundController::SPEED_UP), zone->bonusSpeed > 0 ? 1 : 0);
  // The comparison is exact, so leaving has to bring back the very same speed, not one a rounding
  // error away.
  ASSERT_TRUE(StepsUntil([&] { return Player().speedMove == start; }, 300)) << "the cat never left";
  EXPECT_EQ(RunRestarts() - runsBefore, id == RoadObjectId::kSpeedZone ? 2 : 0)
      << "only the speed zone restarts \"run\", going in and coming out";
}

INSTANTIATE_TEST_SUITE_P(Zones, SpeedZoneTest,
                         ::testing::Values(RoadObjectId::kSlowZone, RoadObjectId::kFastZone, RoadObjectId::kSpeedZone));

}  // namespace
}  // namespace game::test
