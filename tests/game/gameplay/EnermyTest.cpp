// The watcher: its look schedule by distance run, the freeze, the catch and what follows it, the
// sweep along its half circle, the re-armed schedule after a continue, and skin composition.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/gameplay/WatcherFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using engine::AudioEventKind;

// Allowed difference for positions, angles and lengths that build up over many float additions.
constexpr float kTol = 1e-3f;

// Adds position checks to the watcher fixture and is also the base of the two parameterised
// fixtures below. A schedule row reads distance_windup_look: "10_2_3" starts at distance 10, winds
// up with w = 2 and looks for 3 s. A look of 0 is a feint and -1 is a sweep.
class EnermyTest : public WatcherFixture {
 protected:
  void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
  }
  engine::Vec3 LeftEyeWorld() const { return enemy->leftEye->position(); }
};

// Follows one row through its whole chain: start_1 at distance 10, start_2 looping, start_3 for
// the turn, scan for the look, then not_found and hide. Times are compared between animation
// events, so the test doesn't depend on when the attack was started.
TEST_F(EnermyTest, ATimedLookWindsUpTurnsLooksWithGrowingConesAndEndsNotFoundAfter150Steps) {
  SetSchedule({"10_2_3"});
  CoverThePlayer();
  SetDistance(9.9f);
  enemy->StartEnemyAttack(0, 0);
  Frames(30);
  EXPECT_FALSE(FindAnim("start_1")) << "the row waits for its distance";

  SetDistance(10);
  Frames(1);
  auto start1 = FindAnim("start_1");
  ASSERT_TRUE(start1);
  EXPECT_FLOAT_EQ(start1->distance, 10);
  EXPECT_FALSE(start1->loop);

  auto start3 = FramesUntilAnim("start_3", 120);
  ASSERT_TRUE(start3);
  // With w = 2 the turn comes 1 s after start_1. One frame of slack is allowed because the change
  // happens on a whole frame.
  EXPECT_NEAR(start3->time - start1->time, 1.0, kDt + 1e-6) << "w − 1 seconds of wind-up";
  auto start2 = FindAnim("start_2");
  ASSERT_TRUE(start2) << "start_1 completing goes on with start_2";
  EXPECT_TRUE(start2->loop);
  EXPECT_LT(start2->time, start3->time);

  // The turn places the cones for the look and switches them on.
  EXPECT_TRUE(gc->CheckEnermyScan());
  // The cones are already placed and switched on at the turn, a second before the scan begins.
  // Until then they keep their starting length of 0.5.
  ExpectNear(cones[0]->GetOrigin(), LeftEyeWorld());
  for (FieldOfView* cone : cones) {
    EXPECT_FLOAT_EQ(cone->viewDistance, 0.5f);
    EXPECT_FLOAT_EQ(cone->GetStartAngle(), -65.0f);
    EXPECT_FLOAT_EQ(cone->triangle->localRotation(), 0.0f);
  }
  EXPECT_FALSE(enemy->isScanning);

  // The scan sound follows the turn by 0.75 s on the watcher's own source.
  Frames(40);
  // A frame is 1/60 s, so 40 frames are about 0.67 s and the 46 reached below about 0.77 s. The
  // two checks enclose the delay of 0.75 s.
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::SCAN), 0);
  Frames(6);
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::SCAN), 1);

  auto scan = FramesUntilAnim("scan", 60);
  ASSERT_TRUE(scan);
  EXPECT_NEAR(scan->time - start3->time, 1.0, kDt + 1e-6);
  EXPECT_TRUE(enemy->isScanning);
  EXPECT_TRUE(enemy->rightEye->gameObject()->activeSelf()) << "the second eye shows while scanning";

  // Every physics step of the look lengthens every cone by 0.2.
  while (!FindAnim("not_found") && engine::Time::fixedStepCount < scan->fixedStep + 200) {
    // Growth is worked out from physics steps, not frames, because the two run at different rates:
    // 50 steps and 60 frames a second. Ten steps into the look a cone measures 0.5 + 0.2 * 10 =
    // 2.5. The loop's limit of 200 steps keeps a look that never ends from hanging the test.
    float grown = 0.5f + 0.2f * static_cast<float>(engine::Time::fixedStepCount - scan->fixedStep);
    for (FieldOfView* cone : cones) ASSERT_NEAR(cone->viewDistance, grown, kTol);
    Frames(1);
  }
  auto notFound = FindAnim("not_found");
  ASSERT_TRUE(notFound);
  EXPECT_EQ(notFound->fixedStep - scan->fixedStep, 150) << "3 s of look time at 0.02 s a step";
  // The final length is 0.5 + 0.2 * 150 = 30.5, and it stays there once the look is over.
  for (FieldOfView* cone : cones) EXPECT_NEAR(cone->viewDistance, 0.5f + 0.2f * 150, kTol);
  EXPECT_FALSE(gc->CheckEnermyScan());
  EXPECT_FALSE(enemy->isScanning);
  EXPECT_FALSE(enemy->rightEye->gameObject()->activeSelf());
  EXPECT_EQ(CountAudio(AudioEventKind::OneShot, "SFX", SoundController::DETECT_NOTHING), 1);
  EXPECT_FALSE(enemy->audioSource->isPlaying()) << "the scan sound is paused";
  EXPECT_EQ(gc->EndlessScore(), 0) << "a numbered level keeps no score";

  auto hide = FramesUntilAnim("hide", 60);
  ASSERT_TRUE(hide) << "not_found completing hides the watcher";
  EXPECT_FALSE(gc->HasDetected());
}

TEST_F(EnermyTest, EveryShippedLookLastsItsLengthInPhysicsSteps) {
  // Every look length of the shipped tables, normal and Halloween.
  std::vector<float> lengths;
  // Collects each positive look length once. Feints and sweeps are left out, as their 0 and -1 are
  // no durations.
  for (const auto* table : {&Data().Content().Levels(), &Data().Content().HalloweenLevels()})
    for (const Level& level : *table)
      for (const std::vector<float>& row : level.EnermyData())
        if (row.size() > 2 && row[2] > 0 && std::find(lengths.begin(), lengths.end(), row[2]) == lengths.end())
          lengths.push_back(row[2]);
  ASSERT_FALSE(lengths.empty());
  CoverThePlayer();
  for (float s : lengths) {
    SCOPED_TRACE("a look of " + std::to_string(s) + " s");
    // Forgets the animations of the previous length; otherwise the searches below could find an
    // old scan or not_found.
    anims.clear();
    SetSchedule({"0_1_" + std::to_string(s)});
    enemy->StartEnemyAttack(0, 0);
    auto scan = FramesUntilAnim("scan", 200);
    ASSERT_TRUE(scan);
    auto notFound = FramesUntilAnim("not_found", 400);
    ASSERT_TRUE(notFound);
    // Rounding absorbs the float error of the division: 0.5 s at 0.02 s a step has to give 25,
    // even if the quotient comes out slightly below it.
    EXPECT_EQ(notFound->fixedStep - scan->fixedStep, std::lround(s / kStep));
    // Lets the watcher finish hiding, so one length's schedule doesn't run into the next one's.
    FramesUntilAnim("hide", 100);
  }
}

TEST_F(EnermyTest, EachLookSurvivedInAnEndlessRunAddsOneToTheScore) {
  // Whichever level the run draws, its segment holds these two looks.
  for (size_t i = 0; i < Data().Content().Levels().size(); ++i)
    SetSchedule({"0_1_0.5", "0_1_0.5"}, static_cast<int>(i));
  CoverThePlayer();
  int told = 0;
  // The listener is in place before the attempt starts. A final count of 2 therefore means one
  // call per survived look and none for the start itself.
  gc->OnScoreChange.Add([&] { ++told; });
  Press();  // the cat stands: no segment is passed, only the looks score
  gc->StartEndlessAttempt();
  ASSERT_TRUE(FramesUntil([&] { return CountAnims("not_found") == 2; }, 600));
  EXPECT_EQ(gc->EndlessScore(), 2);
  EXPECT_EQ(told, 2);
}

struct TriggerCase {
  const char* what;
  std::vector<std::string> rows;
  // Distance already run when the schedule starts. Rows that lie behind it are skipped.
  float runAtStart;
  // Passed to StartEnemyAttack as the distance from which the rows count: a row at 5 with 100 here
  // plays at 105.
  float curDistanceTraveled;
  // Set on the watcher before the start and added to the rows as well: a row at 10 with 7 here
  // plays at 17.
  float distanceDetected;
  // Expected distance of the first start_1, with both shifts included.
  float firstTrigger;
};

class EnermyTriggerTest : public EnermyTest, public ::testing::WithParamInterface<TriggerCase> {};

// Brackets the trigger from below. Nothing may play during a second at the starting distance, nor
// during another second 0.05 short of the trigger; one frame at the exact distance must then be
// enough.
TEST_P(EnermyTriggerTest, TheFirstRowNotBehindTheCatWindsUpAtItsShiftedDistance) {
  const TriggerCase& c = GetParam();
  SetSchedule(c.rows);
  CoverThePlayer();
  enemy->distanceDetected = c.distanceDetected;
  SetDistance(c.runAtStart);
  enemy->StartEnemyAttack(0, c.curDistanceTraveled);
  Frames(60);
  SetDistance(c.firstTrigger - 0.05f);
  Frames(60);
  EXPECT_FALSE(FindAnim("start_1")) << "no row plays before its distance";
  SetDistance(c.firstTrigger);
  Frames(1);
  auto start1 = FindAnim("start_1");
  ASSERT_TRUE(start1);
  EXPECT_FLOAT_EQ(start1->distance, c.firstTrigger);
  // A second start_1 would mean that a skipped row or a repeat had played too.
  EXPECT_EQ(CountAnims("start_1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EnermyTriggerTest,
    ::testing::Values(TriggerCase{"from the start", {"10_2_3"}, 0, 0, 0, 10},
                      TriggerCase{"a row already behind is skipped", {"10_2_3", "30_2_0"}, 20, 0, 0, 30},
                      TriggerCase{"an endless segment counts from its start", {"5_2_0"}, 100, 100, 0, 105},
                      TriggerCase{"a sweep's catch shifts every row", {"10_2_0"}, 0, 0, 7, 17}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
      // Test names may hold only letters, digits and underscores, so the other characters are
      // replaced. The cast is needed because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A look of 0 goes from the turn straight to hide_2. The cones are placed and then switched off in
// the same frame, so the cat doesn't have to be covered here.
TEST_F(EnermyTest, AFeintSwitchesTheConesOnAndStraightOffWithNoScanOrSound) {
  SetSchedule({"0_2_0"});
  enemy->StartEnemyAttack(0, 0);
  auto hide2 = FramesUntilAnim("hide_2", 180);
  ASSERT_TRUE(hide2);
  auto start3 = FindAnim("start_3");
  ASSERT_TRUE(start3);
  EXPECT_EQ(hide2->fixedStep, start3->fixedStep);
  EXPECT_DOUBLE_EQ(hide2->time, start3->time) << "the feint follows the turn at once";
  EXPECT_FALSE(gc->CheckEnermyScan());
  ExpectNear(cones[0]->GetOrigin(), LeftEyeWorld());  // the cones were placed for a look
  // Waits another 3 s, well past the 0.75 s delay of the scan sound, so a sound or scan that was
  // merely late would show up.
  Frames(180);
  EXPECT_FALSE(FindAnim("scan"));
  EXPECT_FALSE(enemy->isScanning);
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::SCAN), 0);
}

// The 1 s look has 50 steps. Ten run before the freeze, 100 pass at speed 0 and 20 at half speed
// without counting, and the last 40 follow once the speed is 1 again.
TEST_F(EnermyTest, FreezingTheWatcherStopsTheLookUntilItPlaysAtFullSpeedAgain) {
  SetSchedule({"0_1_1"});
  CoverThePlayer();
  enemy->StartEnemyAttack(0, 0);
  auto scan = FramesUntilAnim("scan", 120);
  ASSERT_TRUE(scan);
  Steps(10);
  const float before = cones[0]->viewDistance;

  enemy->SetTimeScaleAnim(0);
  Steps(100);  // longer than the whole look
  EXPECT_FLOAT_EQ(cones[0]->viewDistance, before);
  EXPECT_FALSE(FindAnim("not_found"));
  enemy->SetTimeScaleAnim(0.5f);
  Steps(20);
  EXPECT_FLOAT_EQ(cones[0]->viewDistance, before) << "only a speed of exactly 1 goes on";
  EXPECT_FALSE(FindAnim("not_found"));

  enemy->SetTimeScaleAnim(1);
  auto notFound = FramesUntilAnim("not_found", 120);
  ASSERT_TRUE(notFound);
  // The length ends at 0.5 + 0.2 * 50 = 10.5. Growth during the freeze would make it longer, and a
  // look timed by the clock would have ended too early.
  EXPECT_NEAR(cones[0]->viewDistance, 0.5f + 0.2f * 50, kTol) << "1 s of unfrozen look: 50 steps of growth";
}

TEST_F(EnermyTest, ACatchDuringALookEndsTheScheduleAndTheFoundReactionReportsTheLoss) {
  // The cat is left uncovered so that the first row catches it. The row at 20 is there to show, at
  // the end of the test, that it no longer plays.
  SetSchedule({"0_1_3", "20_1_3"});
  DataSetUp::Record(Data()).level = 4;
  enemy->StartEnemyAttack(0, 0);
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(gc->HasDetected()); }, 300));
  EXPECT_EQ(CountAnims("found"), 1);
  Steps(1);
  EXPECT_FALSE(enemy->isScanning);
  // A catch by a timed look leaves this at 0, unlike a catch by a sweep, which stores the
  // distance. Rows armed after a continue are therefore not shifted.
  EXPECT_FLOAT_EQ(enemy->distanceDetected, 0);
  EXPECT_FALSE(playerCollider->enabled()) << "the catch switches the cat's collider off";

  // "found" lasts 0.8 s; a second after it ends, in unscaled time, the loss is reported.
  auto lost = [&] {
    for (const auto& e : Events("analytics"))
      if (e.value("name", "") == "level_lose") return true;
    return false;
  };
  // 51 frames are 0.85 s, so "found" is over before the game is paused and only the delay after it
  // remains.
  Frames(51);
  EXPECT_FALSE(lost());
  engine::Time::timeScale = 0;  // the popup delay runs while the game is paused
  // Together with the frames before, about 1.7 s have passed since the catch, just short of the
  // 0.8 + 1 s needed. The 15 frames further down take it past that moment.
  Frames(50);
  EXPECT_FALSE(lost());
  EXPECT_FALSE(playerCollider->enabled());
  Frames(15);
  ASSERT_TRUE(lost());
  EXPECT_TRUE(playerCollider->enabled()) << "the cat's collider is back for a continue";
  for (const auto& e : Events("analytics")) {
    if (e.value("name", "") == "level_lose") {
      // The level is reported as text, taken from the record's level set to 4 above.
      EXPECT_EQ(e["params"]["level"], "4");
    }
  }

  engine::Time::timeScale = 1;
  // Distance 25 lies past the row at 20, so that row would wind up within these 5 s if the
  // schedule were still running.
  SetDistance(25);
  Frames(300);
  EXPECT_EQ(CountAnims("start_1"), 1) << "the caught schedule does not go on to its next row";
}

// Two schedules at once (an endless segment's next one starts while the last look of the one
// before still runs): a catch by the one leaves "found" to play out, whatever stage the other
// is at, so the attempt still ends.
TEST_F(EnermyTest, ACatchWhileAnotherScheduleWindsUpStillEndsTheAttempt) {
  // Stores the two rows under different levels, so that each StartEnemyAttack call below runs a
  // schedule of its own.
  SetSchedule({"0_1_3"}, 0);
  SetSchedule({"0_2_3"}, 1);
  enemy->StartEnemyAttack(0, 0);
  ASSERT_TRUE(FramesUntil([&] { return gc->CheckEnermyScan(); }, 300));
  enemy->StartEnemyAttack(1, 0);  // winds up for 2 s: its turn and its look fall after the catch
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(gc->HasDetected()); }, 300));
  int lost = 0;
  // Added after the catch but before the loss is reported, so the one call is still seen.
  gc->onLost.Add([&] { ++lost; });
  Frames(300);
  // The first schedule accounts for the single scan. Another one would replace the "found"
  // animation, and the loss that follows its end would not come.
  EXPECT_EQ(CountAnims("scan"), 1) << "the second schedule stops at the catch";
  EXPECT_EQ(lost, 1) << "\"found\" played out and the fail popup's moment came";
  EXPECT_EQ(gc->phase(), AttemptPhase::Over);
}

// The schedule is armed again from its beginning on a continue, with no shift after a timed look.
// At distance 15 the row at 0 is behind and the row at 20 still ahead.
TEST_F(EnermyTest, AfterATimedLookCatchTheContinueSkipsTheRowsBehindTheCat) {
  SetSchedule({"0_1_3", "20_1_3"});
  enemy->StartEnemyAttack(0, 0);
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(gc->HasDetected()); }, 300));
  // Two seconds cover "found" and the delay after it, about 1.8 s, so the continue comes after the
  // loss has been reported.
  Frames(120);
  SetDistance(15);
  Press();  // held: the cat stands while the test moves the road
  gc->OnContinue();
  ASSERT_TRUE(FramesUntil([&] { return !gc->HasDetected(); }, 10));
  // The start_1 of the look that caught the cat is still recorded and would be mistaken for a new
  // one.
  anims.clear();
  Frames(120);
  EXPECT_FALSE(FindAnim("start_1")) << "the row at 0 lies behind the cat";
  SetDistance(20);
  Frames(1);
  auto start1 = FindAnim("start_1");
  ASSERT_TRUE(start1);
  EXPECT_FLOAT_EQ(start1->distance, 20);
}

// Traces one full swing there and back in physics steps: 50 to open, 90 to turn, 100 of pause, one
// to leave the pause and 90 to return. The counts build on each other, so changing one Steps call
// moves every check after it.
TEST_F(EnermyTest, ASweepOpensThenTurnsOneDegreeAStepAlongTheHalfCircleAndPausesAtEachEnd) {
  SetSchedule({"0_1_-1"});
  playerCollider->SetEnabled(false);  // nothing to catch: the sweep runs on
  enemy->StartEnemyAttack(0, 0);
  auto scan = FramesUntilAnim("scan", 180);
  ASSERT_TRUE(scan);
  FieldOfView* cone = cones[0];
  ExpectNear(cone->GetOrigin(), enemy->minOriginPos);
  EXPECT_FLOAT_EQ(cone->viewDistance, 0.5f);
  EXPECT_FLOAT_EQ(cone->GetStartAngle(), -110.0f);
  EXPECT_FLOAT_EQ(cone->triangle->localRotation(), -45.0f);
  ExpectNear(enemy->rightEye->localPosition(), {-0.4f, 0, 0});
  EXPECT_TRUE(enemy->rightEye->gameObject()->activeSelf());

  // The opening: one second of growth by 0.5 a step.
  Steps(49);
  EXPECT_FALSE(enemy->scanLoop);
  Steps(1);
  EXPECT_TRUE(enemy->scanLoop);
  EXPECT_TRUE(enemy->isScanning);
  EXPECT_NEAR(cone->viewDistance, 0.5f + 0.5f * 50, kTol);
  EXPECT_FLOAT_EQ(enemy->rotateSpeed, 1.0f);

  // Right to left: the origin follows the path, one segment per 0.1 s.
  Steps(11);
  EXPECT_NEAR(cone->GetStartAngle(), -99.0f, kTol);
  ExpectNear(cone->GetOrigin(), enemy->startOriginPos[2]);
  Steps(35);
  ExpectNear(cone->GetOrigin(), enemy->startOriginPos[9]);
  // Completes 11 + 35 + 44 = 90 steps, so the start angle goes from -110 to -20 and the triangle
  // turns from -45 to 45.
  Steps(44);
  EXPECT_NEAR(cone->GetStartAngle(), -20.0f, kTol);
  EXPECT_NEAR(cone->triangle->localRotation(), 45.0f, kTol);
  ExpectNear(cone->GetOrigin(), enemy->maxOriginPos);
  EXPECT_TRUE(enemy->scanCooldown);
  // The second eye slides at 0.4 a second during the turn: 90 steps are 1.8 s, which takes it from
  // -0.4 to 0.32.
  EXPECT_NEAR(enemy->rightEye->localPosition().x, -0.4f + 90 * 0.02f * 0.4f, kTol);

  // A 2 s pause, then back along the mirrored path.
  Steps(100);
  EXPECT_NEAR(cone->GetStartAngle(), -20.0f, kTol);
  ExpectNear(cone->GetOrigin(), enemy->maxOriginPos);
  // This step only ends the pause. The turning starts with the next one, so 11 further steps give
  // -20 - 11 = -31.
  Steps(1);
  EXPECT_FALSE(enemy->scanCooldown);
  Steps(11);
  EXPECT_NEAR(cone->GetStartAngle(), -31.0f, kTol);
  // The way back uses the same path points with x negated, so point 2 is compared with its mirror
  // image.
  engine::Vec3 mirrored = enemy->startOriginPos[2];
  mirrored.x = -mirrored.x;
  ExpectNear(cone->GetOrigin(), mirrored);
  // The remaining 90 - 11 = 79 steps bring the cone back to -110, where the next pause begins.
  Steps(79);
  EXPECT_NEAR(cone->GetStartAngle(), -110.0f, kTol);
  ExpectNear(cone->GetOrigin(), enemy->minOriginPos);
  EXPECT_TRUE(enemy->scanCooldown);
  EXPECT_TRUE(gc->CheckEnermyScan()) << "the sweep goes on until a catch or the end of the level";
}

TEST_F(EnermyTest, AfterASweepCatchTheRearmedScheduleIsShiftedByTheDistanceOfTheCatch) {
  SetSchedule({"5_1_-1"});
  // Keeps the sweep from catching the cat at distance 5. The distance is moved to 12 before the
  // collider comes back, so the catch can only record 12.
  playerCollider->SetEnabled(false);
  SetDistance(5);
  enemy->StartEnemyAttack(0, 0);
  ASSERT_TRUE(FramesUntil([&] { return enemy->scanLoop && enemy->isScanning; }, 300));
  SetDistance(12);
  playerCollider->SetEnabled(true);
  // Waits for both conditions, since the detection flag alone doesn't show that the sweep has
  // stopped and stored its distance.
  ASSERT_TRUE(FramesUntil([&] { return gc->HasDetected() && !enemy->isScanning; }, 600)) << "the sweep finds the cat";
  EXPECT_FLOAT_EQ(enemy->distanceDetected, 12);
  EXPECT_FALSE(gc->CheckEnermyScan());
  EXPECT_FALSE(enemy->audioSource->isPlaying());

  Frames(120);
  Press();
  gc->OnContinue();
  ASSERT_TRUE(FramesUntil([&] { return !gc->HasDetected(); }, 10));
  // Drops the first start_1, then tries 16.9 and 17, just below and exactly at the shifted
  // distance 5 + 12.
  anims.clear();
  SetDistance(16.9f);
  Frames(120);
  EXPECT_FALSE(FindAnim("start_1")) << "the row at 5 is re-armed at 5 + 12";
  SetDistance(17);
  Frames(1);
  auto start1 = FindAnim("start_1");
  ASSERT_TRUE(start1);
  EXPECT_FLOAT_EQ(start1->distance, 17);
}

// Stops the watcher ten frames into a 3 s look. The 5 s that follow would be enough for the look
// to grow and end in not_found if its routine were still alive.
TEST_F(EnermyTest, DisablingTheWatcherStopsItsLookMidwayAndPausesItsSound) {
  SetSchedule({"0_2_3"});
  CoverThePlayer();
  enemy->StartEnemyAttack(0, 0);
  ASSERT_TRUE(FramesUntilAnim("scan", 200));
  Frames(10);
  ASSERT_TRUE(enemy->audioSource->isPlaying()) << "the scan sound plays during the look";
  enemy->OnDisableObject();
  const float length = cones[0]->viewDistance;
  Frames(300);
  EXPECT_FLOAT_EQ(cones[0]->viewDistance, length) << "the look routine no longer runs";
  EXPECT_FALSE(FindAnim("not_found"));
  EXPECT_FALSE(enemy->audioSource->isPlaying());
}

struct SkinCase {
  const char* what;
  // Parts in the record before the call. The one that isn't being chosen supplies the other half
  // of the composed skin.
  std::string savedHead, savedAcc;
  // These three fields are the arguments of CreateEnermySkin; with isSaveSkin false the record
  // must stay as it was.
  std::string skinName;
  ItemType type;
  bool isSaveSkin;
  std::vector<std::string> worn;  ///< skeleton skins composed, in order
  // Parts expected in the record after the call.
  std::string storedHead, storedAcc;
};

class EnermySkinTest : public EnermyTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(EnermySkinTest, ComposesTheCustomSkinFromTheChosenAndTheSavedPart) {
  const SkinCase& c = GetParam();
  // Comes before the record is changed, so the skin worn at the start can't be taken for the one
  // composed by the call under test.
  Frames(1);  // the watcher has started and worn its saved look
  DataSetUp::Record(Data()).ENERMY_HEAD = c.savedHead;
  DataSetUp::Record(Data()).ENERMY_ACC = c.savedAcc;
  anims.clear();
  enemy->CreateEnermySkin(c.skinName, c.type, c.isSaveSkin);

  const engine::Skin* skin = enemy->anim->Skeleton().CurrentSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Name(), "custom_skin");
  // Builds the expected skin by adding the same parts in the same order, then compares entry by
  // entry. Swapping the chosen and the saved part can therefore fail the test even if the set of
  // parts is right.
  engine::Skin expected("custom_skin");
  for (const std::string& part : c.worn) {
    const engine::Skin* data = enemy->anim->Data()->FindSkin(part);
    ASSERT_NE(data, nullptr) << part;
    expected.AddSkin(*data);
  }
  // Has to stop the test on a difference, because the loop reads both lists with one index.
  ASSERT_EQ(skin->Entries().size(), expected.Entries().size());
  for (size_t i = 0; i < expected.Entries().size(); ++i) {
    EXPECT_EQ(skin->Entries()[i].slotIndex, expected.Entries()[i].slotIndex);
    EXPECT_EQ(skin->Entries()[i].name, expected.Entries()[i].name);
    EXPECT_EQ(skin->Entries()[i].attachment, expected.Entries()[i].attachment);
  }
  EXPECT_EQ(Data().Record().ENERMY_HEAD, c.storedHead);
  EXPECT_EQ(Data().Record().ENERMY_ACC, c.storedAcc);
  ASSERT_EQ(anims.size(), 1u);
  EXPECT_EQ(anims[0].name, "main");
  EXPECT_TRUE(anims[0].loop);
}

// The chosen part is composed first and the saved one second. The "icon_" prefix is dropped for
// finding a skeleton skin but kept in the record: "icon_boss_3" wears boss_3 and is stored as
// passed. A type that is neither head nor accessory is paired with the saved head and written to
// both parts, so boss_5 over boss_4 leaves boss_5 twice.
INSTANTIATE_TEST_SUITE_P(Parts, EnermySkinTest,
                         ::testing::Values(SkinCase{"removing the accessory",
                                                    "icon_boss_2",
                                                    "acc_3",
                                                    "default",
                                                    ItemType::EnermyAcc,
                                                    true,
                                                    {"default", "boss_2"},
                                                    "icon_boss_2",
                                                    "default"},
                                           SkinCase{"a head with the icon prefix is stored as passed",
                                                    "boss_1",
                                                    "acc_3",
                                                    "icon_boss_3",
                                                    ItemType::EnermySkin,
                                                    true,
                                                    {"boss_3", "acc_3"},
                                                    "icon_boss_3",
                                                    "acc_3"},
                                           SkinCase{"an accessory goes with the saved head",
                                                    "boss_4",
                                                    "default",
                                                    "acc_5",
                                                    ItemType::EnermyAcc,
                                                    true,
                                                    {"acc_5", "boss_4"},
                                                    "boss_4",
                                                    "acc_5"},
                                           SkinCase{"another type stores both parts",
                                                    "boss_4",
                                                    "acc_1",
                                                    "boss_5",
                                                    ItemType::PlayerSkin,
                                                    true,
                                                    {"boss_5", "boss_4"},
                                                    "boss_5",
                                                    "boss_5"},
                                           SkinCase{"a preview stores nothing",
                                                    "boss_1",
                                                    "acc_2",
                                                    "boss_6",
                                                    ItemType::EnermySkin,
                                                    false,
                                                    {"boss_6", "acc_2"},
                                                    "boss_1",
                                                    "acc_2"}),
                         [](const ::testing::TestParamInfo<SkinCase>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(EnermyTest, APreviewSparklesForOneUnscaledSecond) {
  Frames(1);
  ASSERT_TRUE(enemy->unlockSkinVfx);
  EXPECT_FALSE(enemy->unlockSkinVfx->gameObject()->activeSelf()) << "hidden from the start";
  enemy->CreateEnermySkin("boss_2", ItemType::EnermySkin, false);
  EXPECT_TRUE(enemy->unlockSkinVfx->gameObject()->activeSelf());
  EXPECT_TRUE(enemy->unlockSkinVfx->isPlaying());
  // With game time stopped, only unscaled time can end the effect. 55 frames are about 0.92 s and
  // 65 about 1.08 s, on either side of the one second.
  engine::Time::timeScale = 0;
  Frames(55);
  EXPECT_TRUE(enemy->unlockSkinVfx->gameObject()->activeSelf());
  Frames(10);
  EXPECT_FALSE(enemy->unlockSkinVfx->gameObject()->activeSelf());
}

TEST_F(EnermyTest, TheWatcherStartsWearingTheSavedHeadAndAccessory) {
  // The record is filled before the first frame because the watcher reads its saved look when it
  // starts.
  DataSetUp::Record(Data()).ENERMY_HEAD = "icon_boss_7";
  DataSetUp::Record(Data()).ENERMY_ACC = "acc_4";
  Frames(1);
  const engine::Skin* skin = enemy->anim->Skeleton().CurrentSkin();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Name(), "custom_skin");
  // Wearing the saved look must not write the shortened name back into the record.
  EXPECT_EQ(Data().Record().ENERMY_HEAD, "icon_boss_7");
  EXPECT_EQ(Enermy::WithoutIconPrefix("icon_boss_7"), "boss_7");
  // The prefix is removed wherever it occurs, not just at the front: taking three "icon_" out of
  // this name leaves "x_".
  EXPECT_EQ(Enermy::WithoutIconPrefix("icon_icon_x_icon_"), "x_");
  auto main = FindAnim("main");
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->loop);
}

}  // namespace
}  // namespace game::test
