/*
 * Checks when trigger callbacks arrive, in what order and on which objects, by comparing the
 * journals that TriggerLog behaviours keep on both sides of an overlap. Objects are placed, steps
 * are run, and each journal is expected to read one enter, a stay for each further step and one
 * exit. Callbacks belong to fixed steps and not to frames, so RunSteps counts steps whatever the
 * frame length. Later tests switch off, destroy or alter one side in the middle of an overlap, and
 * the last one changes a zone after it has been at rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine::test {
namespace {

constexpr float kStepMove = -0.1f;
// A unit trigger box starting at x = 3.05 moving 0.1 per step towards the player's circle
// (radius 0.5) at the origin overlaps while its centre is within 1 of it: steps 21 to 40.
constexpr float kTriggerStartX = 3.05f;
// Step 20 leaves the centre at 1.05 and step 21 at 0.95; step 40 leaves it at -0.95 and step 41 at
// -1.05. The extra 0.05 in the start position keeps a step from landing on exactly 1, where
// rounding would decide.
constexpr int kOverlapSteps = 20;
constexpr int kStepsToPassThrough = 60;

// n must not be negative, as the cast to size_t would turn it into a huge count.
std::vector<std::string> Repeat(const std::string& line, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), line);
}

// The step that enters makes no stay, so an overlap of 20 steps reads as one enter, 19 stays and
// one exit. steps must be at least 1.
std::vector<std::string> EnterStaysExit(const std::string& other, int steps) {
  std::vector<std::string> lines{"enter:" + other};
  for (const std::string& s : Repeat("stay:" + other, steps - 1)) lines.push_back(s);
  lines.push_back("exit:" + other);
  return lines;
}

// Runs whole frames until enough steps have passed, so it can overshoot when a frame holds several
// steps. Time::timeScale must not be zero here: the step count would stand still and the loop
// would not end.
void RunSteps(Engine& engine, int steps, float frame) {
  int64_t until = Time::fixedStepCount + steps;
  while (Time::fixedStepCount < until) engine.Frame(frame);
}

struct RoadCase {
  const char* name;
  float frame;     ///< frame length: zero, one or several fixed steps per frame
  bool kinematic;  ///< the trigger has a kinematic rigidbody instead of none
};

class TriggerThroughPlayer : public ::testing::TestWithParam<RoadCase> {};

// The expected journals do not depend on the frame length. Sixty steps take about 72 frames at
// 1/60 s but only 12 at 0.1 s, and both must give the same lines.
TEST_P(TriggerThroughPlayer, EntersStaysEachStepAndExitsOnBothObjects) {
  const RoadCase& c = GetParam();
  Engine engine;
  CircleCollider2D* player = MakePlayer({0, 0});
  auto* playerLog = player->gameObject()->AddComponent<TriggerLog>();

  GameObject* road = GameObject::Create("road");
  road->AddComponent<StepMover>()->perStep = {kStepMove, 0};
  BoxCollider2D* zone = MakeBox("zone", {kTriggerStartX, 0}, {1, 1}, kRoadLayer, road->transform(), true);
  if (c.kinematic) zone->gameObject()->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  auto* zoneLog = zone->gameObject()->AddComponent<TriggerLog>();

  RunSteps(engine, kStepsToPassThrough, c.frame);

  EXPECT_EQ(playerLog->journal, EnterStaysExit("zone", kOverlapSteps));
  EXPECT_EQ(zoneLog->journal, EnterStaysExit("player", kOverlapSteps));
  EXPECT_EQ(player->transform()->position(), Vec3(0, 0, 0)) << "the player's body never moves";
}

// The last argument names each case after its name field. googletest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, TriggerThroughPlayer,
                         ::testing::Values(RoadCase{"sixty_fps", 1.0f / 60, false},
                                           RoadCase{"one_step_per_frame", 0.02f, false},
                                           RoadCase{"five_steps_per_frame", 0.1f, false},
                                           RoadCase{"kinematic_trigger", 1.0f / 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player at the origin and a zone trigger (under a holder) already over it, with journals
// on both.
struct OverlapScene {
  // The engine member is constructed before this body runs, so the objects made here join it. The
  // centres are 0.5 apart and the shapes touch up to 1, so the first step already finds the
  // overlap.
  OverlapScene() {
    player = MakePlayer({0, 0});
    playerLog = player->gameObject()->AddComponent<TriggerLog>();
    holder = GameObject::Create("holder");
    zone = MakeBox("zone", {0.5f, 0}, {1, 1}, kRoadLayer, holder->transform(), true);
    zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
  }
  Engine engine;
  CircleCollider2D* player = nullptr;
  TriggerLog* playerLog = nullptr;
  GameObject* holder = nullptr;
  BoxCollider2D* zone = nullptr;
  TriggerLog* zoneLog = nullptr;
};

// The scene is a struct of its own, so that other tests can build a new one for each case and the
// case functions can take either kind.
class Overlap : public ::testing::Test, public OverlapScene {};

TEST_F(Overlap, NoCallbacksWhileTheTimeScaleIsZero) {
  Time::timeScale = 0;
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(playerLog->journal.empty());
  EXPECT_TRUE(zoneLog->journal.empty());

  // Has to be restored before RunSteps, which waits for the step count to grow.
  Time::timeScale = 1;
  RunSteps(engine, 3, kFrame);
  EXPECT_EQ(playerLog->journal, (std::vector<std::string>{"enter:zone", "stay:zone", "stay:zone"}));

  // Paused mid-overlap and moved away: nothing until the steps resume, then one exit.
  Time::timeScale = 0;
  zone->transform()->SetLocalPosition({10, zone->transform()->localPosition().y, zone->transform()->localPosition().z});
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_EQ(playerLog->stays, 2);
  EXPECT_EQ(playerLog->exits, 0);
  Time::timeScale = 1;
  // The first step delivers the exit; the second shows that it is not repeated.
  RunSteps(engine, 2, kFrame);
  EXPECT_EQ(playerLog->exits, 1);
  EXPECT_EQ(playerLog->stays, 2);
}

// A way to end the overlap and the step that brings it back.
struct Leave {
  const char* name;
  std::function<void(OverlapScene&)> off;
  std::function<void(OverlapScene&)> on;
};

TEST_F(Overlap, SwitchingEitherColliderOffEndsTheOverlapWithOneExitOnBothSides) {
  const Leave ways[] = {
      {"zone collider disabled", [](OverlapScene& f) { f.zone->SetEnabled(false); },
       [](OverlapScene& f) { f.zone->SetEnabled(true); }},
      {"zone object pooled away", [](OverlapScene& f) { f.zone->gameObject()->SetActive(false); },
       [](OverlapScene& f) { f.zone->gameObject()->SetActive(true); }},
      {"zone's parent inactive", [](OverlapScene& f) { f.holder->SetActive(false); },
       [](OverlapScene& f) { f.holder->SetActive(true); }},
      {"player collider disabled", [](OverlapScene& f) { f.player->SetEnabled(false); },
       [](OverlapScene& f) { f.player->SetEnabled(true); }},
      {"player rigidbody disabled", [](OverlapScene& f) { f.player->GetComponent<Rigidbody2D>()->SetEnabled(false); },
       [](OverlapScene& f) { f.player->GetComponent<Rigidbody2D>()->SetEnabled(true); }},
  };
  // The passes share one scene, so the counts keep growing. In the first pass enters is 1,
  // switching off brings exits to 1 and switching on brings enters to 2; the second pass starts
  // from there. Exits matching enters means that every overlap so far was closed exactly once.
  for (const Leave& w : ways) {
    SCOPED_TRACE(w.name);
    RunSteps(engine, 2, kFrame);
    int enters = playerLog->enters;
    ASSERT_EQ(enters, zoneLog->enters);
    w.off(*this);
    RunSteps(engine, 3, kFrame);
    EXPECT_EQ(playerLog->journal.back(), "exit:zone");
    EXPECT_EQ(zoneLog->journal.back(), "exit:player") << "an object just switched off still hears its exit";
    EXPECT_EQ(playerLog->exits, enters);
    EXPECT_EQ(zoneLog->exits, enters);
    w.on(*this);
    RunSteps(engine, 1, kFrame);
    EXPECT_EQ(playerLog->journal.back(), "enter:zone");
    EXPECT_EQ(playerLog->enters, enters + 1);
  }
}

TEST_F(Overlap, AColliderToggledBetweenTwoStepsLeavesThenEntersAgain) {
  RunSteps(engine, 2, kFrame);
  zone->SetEnabled(false);
  zone->SetEnabled(true);
  // Cleared after the toggle, so both lines must come from the step itself. No step saw the zone
  // off, yet the overlap counts as broken and begun anew instead of going on with a stay.
  playerLog->journal.clear();
  RunSteps(engine, 1, kFrame);
  EXPECT_EQ(playerLog->journal, (std::vector<std::string>{"exit:zone", "enter:zone"}));
}

TEST_F(Overlap, CallbacksReachEveryBehaviourOnTheObjectEvenDisabledOnes) {
  auto* asleep = zone->gameObject()->AddComponent<TriggerLog>();
  // Disabled before the first step, so its enter also arrives while it is off.
  asleep->SetEnabled(false);
  RunSteps(engine, 2, kFrame);
  EXPECT_EQ(asleep->journal, (std::vector<std::string>{"enter:player", "stay:player"}));
  EXPECT_EQ(zoneLog->journal, asleep->journal);
}

TEST_F(Overlap, IgnoredLayerPairsMakeNoCallbacks) {
  Physics2D::IgnoreLayerCollision(kPlayerLayer, kRoadLayer);
  // Asked with the layers swapped: the setting belongs to the pair, not to an order.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kRoadLayer, kPlayerLayer));
  RunSteps(engine, 3, kFrame);
  EXPECT_TRUE(playerLog->journal.empty());

  Physics2D::IgnoreLayerCollision(kPlayerLayer, kRoadLayer, false);
  // The two have overlapped all along, so lifting the rule alone must produce the enter.
  RunSteps(engine, 2, kFrame);
  EXPECT_EQ(playerLog->enters, 1);
}

TEST_F(Overlap, TwoStaticTriggersMakeNoContact) {
  // Contacts need a dynamic body: the second trigger hears the player, never the zone.
  BoxCollider2D* cover = MakeBox("cover", {0.5f, 0}, {1, 1}, kCoverLayer, nullptr, true);
  // The cover lies exactly on the zone, so a contact between them would add lines naming the other
  // trigger to both journals.
  auto* coverLog = cover->gameObject()->AddComponent<TriggerLog>();
  RunSteps(engine, 3, kFrame);
  EXPECT_EQ(coverLog->journal, (std::vector<std::string>{"enter:player", "stay:player", "stay:player"}));
  EXPECT_EQ(zoneLog->journal, (std::vector<std::string>{"enter:player", "stay:player", "stay:player"}));
}

// --- destruction ------------------------------------------------------------------------------

/// Counts every trigger callback into a counter that outlives the object.
class CallCounter : public Behaviour {
  ENGINE_COMPONENT(CallCounter)
  int* calls = nullptr;
  // calls has to be set before the first step, as it is null until then and is dereferenced
  // without a check.
  void OnTriggerEnter2D(Collider2D*) override { ++*calls; }
  void OnTriggerStay2D(Collider2D*) override { ++*calls; }
  void OnTriggerExit2D(Collider2D*) override { ++*calls; }
};

/// Destroys its own object on enter, like a pickup given back on contact.
class DestroyOnEnter : public CallCounter {
  ENGINE_COMPONENT(DestroyOnEnter)
  void OnTriggerEnter2D(Collider2D* other) override {
    // Counts first, so the one call that leads to the destruction is included in the total.
    CallCounter::OnTriggerEnter2D(other);
    Destroy(gameObject());
  }
};

// One object or component to destroy in the middle of an overlap, and whether the player's log is
// still there to be read afterwards.
struct Doom {
  const char* name;
  std::function<void(OverlapScene&)> destroy;
  bool playerSurvives;
};

TEST(TriggerDestroy, DestroyingEitherSideMidOverlapNeverCallsIntoFreedMemory) {
  const Doom cases[] = {
      {"zone object", [](OverlapScene& f) { Destroy(f.zone->gameObject()); }, true},
      {"zone's parent", [](OverlapScene& f) { Destroy(f.holder); }, true},
      {"zone collider only", [](OverlapScene& f) { Destroy(f.zone); }, true},
      {"player object", [](OverlapScene& f) { Destroy(f.player->gameObject()); }, false},
  };
  for (const Doom& d : cases) {
    SCOPED_TRACE(d.name);
    // Built anew for each case, since the previous one has lost part of its scene.
    OverlapScene f;
    // A second trigger on the player, so the player keeps overlapping something.
    MakeBox("other", {-0.5f, 0}, {1, 1}, kRoadLayer, nullptr, true);
    RunSteps(f.engine, 3, kFrame);
    ASSERT_EQ(f.playerLog->stays, 4);  // two triggers, two stays each

    // The Ref turns false once its object is destroyed, while the plain pointer in the scene would
    // dangle. It is what tells the two outcomes apart below.
    Ref<TriggerLog> playerLog = f.playerLog;
    d.destroy(f);
    f.engine.Frame(0);  // destroys run at the end of this frame
    // Taken after the destruction and before any further step, as the baseline that later steps
    // must not raise.
    int staysFromZone = 0;
    if (playerLog) {
      for (const std::string& l : playerLog->journal) staysFromZone += l == "stay:zone";
    }
    RunSteps(f.engine, 5, kFrame);
    if (!d.playerSurvives) {
      EXPECT_FALSE(playerLog);
      // Three steps gave the zone one enter and two stays. Its log can be read here because only
      // the player was destroyed.
      EXPECT_EQ(f.zoneLog->stays, 2) << "no stay with a destroyed player";
      continue;
    }
    ASSERT_TRUE(playerLog);
    int zoneExits = 0, stays = 0;
    for (const std::string& l : playerLog->journal) {
      zoneExits += l == "exit:zone";
      stays += l == "stay:zone";
    }
    // Destruction may or may not be reported as an exit; what is ruled out is a second one.
    EXPECT_LE(zoneExits, 1);
    EXPECT_EQ(stays, staysFromZone) << "no stay with a destroyed collider";
    EXPECT_EQ(playerLog->journal.back(), "stay:other") << "the other overlap goes on";
  }
}

TEST(TriggerDestroy, AnObjectThatDestroysItselfOnEnterGetsNoMoreCallbacks) {
  Engine engine;
  CircleCollider2D* player = MakePlayer({0, 0});
  auto* playerLog = player->gameObject()->AddComponent<TriggerLog>();
  // Two pickups entering in the same step, each destroying itself on contact.
  int aCalls = 0, bCalls = 0, laterCalls = 0;
  BoxCollider2D* a = MakeBox("coin_a", {0.2f, 0}, {0.5f, 0.5f}, kRoadLayer, nullptr, true);
  BoxCollider2D* b = MakeBox("coin_b", {-0.2f, 0}, {0.5f, 0.5f}, kRoadLayer, nullptr, true);
  // The order of adding matters: the destroying behaviour comes first, so the counter after it
  // shows whether the rest of the object is still called.
  a->gameObject()->AddComponent<DestroyOnEnter>()->calls = &aCalls;
  a->gameObject()->AddComponent<CallCounter>()->calls = &laterCalls;
  b->gameObject()->AddComponent<DestroyOnEnter>()->calls = &bCalls;
  Ref<GameObject> refA = a->gameObject(), refB = b->gameObject();

  RunSteps(engine, 6, kFrame);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  // One call means the enter alone: neither a stay nor an exit reached the pickup after it asked
  // to be destroyed.
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 1);
  EXPECT_EQ(laterCalls, 0) << "behaviours after the one that destroyed the object are skipped";
  EXPECT_EQ(playerLog->enters, 2);
  EXPECT_EQ(playerLog->stays, 0);
  EXPECT_LE(playerLog->exits, 2);
}

TEST(TriggerDestroy, ASceneTornDownMidOverlapIsSafe) {
  // The engine destroys everything while contacts are live; the sanitizers watch this one.
  auto engine = std::make_unique<Engine>();
  CircleCollider2D* player = MakePlayer({0, 0});
  player->gameObject()->AddComponent<TriggerLog>();
  MakeBox("zone", {0.5f, 0}, {1, 1}, kRoadLayer, nullptr, true)->gameObject()->AddComponent<TriggerLog>();
  RunSteps(*engine, 3, kFrame);
  // Makes sure that a pair is really live, or the teardown below would have nothing to test.
  ASSERT_EQ(PhysicsWorld2D::Current()->triggerPairs().size(), 1u);
  // Held by pointer so that the engine can be destroyed here, with the world checked afterwards.
  engine.reset();
  EXPECT_EQ(PhysicsWorld2D::Current(), nullptr);
}

// A change made after steps at rest reaches the very next step, whichever way the zone changed:
// the world visits only what changed, so each way must be noted.
TEST(ColliderChangeAfterRest, IsSeenByTheNextStep) {
  // One change to a zone at rest. It either ends an overlap or starts one, which decides the last
  // journal line expected.
  struct Way {
    const char* name;
    bool circle;          ///< the zone is a circle of radius 0.5 (else a unit box)
    bool overlapsBefore;  ///< the zone starts on the player and the change ends the overlap
    bool startsOff;       ///< the zone's collider starts disabled
    std::function<void(Collider2D& zone, Transform& holder)> change;
  };
  // A static downcast, so only ways with circle set to false may use it.
  auto box = [](Collider2D& zone) -> BoxCollider2D& { return static_cast<BoxCollider2D&>(zone); };
  // Zones that do not overlap at first are centred at x = 3, and each change brings them to the
  // player: a width or scale of 6 moves the near face to 3 - 3 = 0, and so does a radius of 3. The
  // others start at the origin, already on the player.
  const Way ways[] = {
      {"holder moved", false, false, false, [](Collider2D&, Transform& h) { h.SetLocalPosition({-3, 0, 0}); }},
      {"zone moved", false, false, false, [](Collider2D& z, Transform&) { z.transform()->SetLocalPosition({}); }},
      {"zone scaled", false, false, false, [](Collider2D& z, Transform&) { z.transform()->SetLocalScale({6, 1, 1}); }},
      {"offset", false, false, false, [](Collider2D& z, Transform&) { z.SetOffset({-3, 0}); }},
      {"box size", false, false, false, [&](Collider2D& z, Transform&) { box(z).SetSize({6, 1}); }},
      {"circle radius", true, false, false,
       [](Collider2D& z, Transform&) { static_cast<CircleCollider2D&>(z).SetRadius(3); }},
      {"trigger off", false, true, false, [](Collider2D& z, Transform&) { z.SetTrigger(false); }},
      {"layer", false, true, false, [](Collider2D& z, Transform&) { z.gameObject()->SetLayer(kCoverLayer); }},
      {"disabled", false, true, false, [](Collider2D& z, Transform&) { z.SetEnabled(false); }},
      {"enabled", false, false, true, [](Collider2D& z, Transform&) { z.SetEnabled(true); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    Engine engine;
    // Makes the "layer" way end the overlap, since the zone then moves to a layer the player
    // ignores.
    Physics2D::IgnoreLayerCollision(kPlayerLayer, kCoverLayer, true);
    CircleCollider2D* player = MakePlayer({0, 0});
    auto* log = player->gameObject()->AddComponent<TriggerLog>();
    GameObject* holder = GameObject::Create("holder");
    const Vec2 start = w.overlapsBefore || w.startsOff ? Vec2{} : Vec2{3, 0};
    Collider2D* zone = w.circle ? static_cast<Collider2D*>(MakeCircle("zone", start, 0.5f, kRoadLayer, holder->transform(), true))
                                : MakeBox("zone", start, {1, 1}, kRoadLayer, holder->transform(), true);
    if (w.startsOff) zone->SetEnabled(false);

    // Lets the zone come to rest and confirms the starting state: one enter if it began on the
    // player, otherwise none.
    RunSteps(engine, 5, kFrame);
    EXPECT_EQ(log->enters, w.overlapsBefore ? 1 : 0);
    EXPECT_EQ(log->exits, 0);
    w.change(*zone, *holder->transform());
    // A single step, so a change noticed one step late fails the test.
    RunSteps(engine, 1, kFrame);
    // Guards back(), which must not be called on an empty journal, and gives a readable word for a
    // change that went unnoticed.
    EXPECT_EQ(log->journal.empty() ? "nothing" : log->journal.back(), w.overlapsBefore ? "exit:zone" : "enter:zone");
  }
}

}  // namespace
}  // namespace engine::test
