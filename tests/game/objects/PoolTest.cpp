// The road objects' pool and their per-frame return to it, through the real scene.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/NPC.h"
#include "game/objects/ObstacleObject.h"
#include "game/objects/SmartPool.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

// Exercises the pool directly through Spawn, Despawn and Preload, and then through the running
// game, which spawns a level's placements and takes back what the cat has left behind. A free
// instance is inactive, hangs under the pool's container and has one entry in its template's
// inactive list. Tests start the game first, because the templates, the road and the pool are read
// from it. Positions are set through InitData, and a frame then lets the game react.
class PoolTest : public GameFixture {
 protected:
  // Reads the id without checking for an NPC, so a template lacking one would crash here. Returns
  // null when no id matches.
  const engine::GameObject* Template(int id) {
    for (const auto& t : Data().Content().ObjectTemplates())
      if (t && t->GetComponent<NPC>()->id == id) return t.Get();
    return nullptr;
  }
};

TEST_F(PoolTest, NewInstancesAreNumberedWithTwoDigits) {
  StartGame(0);
  const engine::GameObject* crate = Template(11);
  ASSERT_NE(crate, nullptr);
  std::vector<engine::GameObject*> made;
  // Nothing is given back in between, so eleven spawns make eleven new instances, numbered 0 to
  // 10. That covers the padded "_09" and the first number that needs no padding.
  for (int i = 0; i < 11; ++i) made.push_back(SmartPool::Instance()->Spawn(crate, Controller().Road().Container()));
  EXPECT_EQ(made[0]->name, crate->name + "_00");
  EXPECT_EQ(made[9]->name, crate->name + "_09");
  EXPECT_EQ(made[10]->name, crate->name + "_10");
  EXPECT_EQ(made[0]->transform()->parent(), Controller().Road().Container());
}

TEST_F(PoolTest, ADoubleDespawnKeepsOneEntryAndReuseComesFirst) {
  StartGame(0);
  const engine::GameObject* crate = Template(11);
  SmartPool* pool = SmartPool::Instance();
  engine::GameObject* a = pool->Spawn(crate, nullptr);
  pool->Despawn(a);
  // A second entry for the same object would let two later spawns hand out one instance to two
  // owners.
  pool->Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->Container());
  EXPECT_EQ(pool->PoolOf(crate)->inactive.size(), 1u);
  EXPECT_EQ(pool->Spawn(crate, nullptr), a);
  // The only free instance has just been taken, so this spawn has to create another.
  engine::GameObject* b = pool->Spawn(crate, nullptr);
  EXPECT_NE(b, a);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolTest, PreloadLeavesFreeInstancesParkedUnderThePool) {
  StartGame(0);
  const engine::GameObject* crate = Template(11);
  SmartPool* pool = SmartPool::Instance();
  pool->Preload(crate, 3);
  const Pool* p = pool->PoolOf(crate);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->inactive.size(), 3u);
  for (const auto& r : p->inactive) {
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform()->parent(), pool->Container());
  }
}

TEST_F(PoolTest, ObjectsGoBackOnlyWhenMoreThanFifteenUnitsBehind) {
  StartGame(0);
  const engine::GameObject* crate = Template(11);
  engine::Transform* road = Controller().Road().Container();
  struct Case {
    float x;  // world x relative to the cat at 0
    bool returned;
  };
  // The limit is strict: exactly 15 behind stays, 15.01 goes back. Objects far ahead are kept too.
  const Case cases[] = {{-15.0f, false}, {-15.01f, true}, {100.0f, false}, {-3.0f, false}};
  for (const Case& c : cases) {
    engine::GameObject* go = SmartPool::Instance()->Spawn(crate, road);
    // InitData takes a position along the road, so the road's own world x is subtracted to put the
    // object at world x c.x.
    go->GetComponent<NPC>()->InitData(c.x - road->position().x);
    Frames(1);
    EXPECT_EQ(!go->activeSelf(), c.returned) << "at x " << c.x;
    // For a case already returned this is a second despawn, which adds no entry; for the others it
    // clears the road for the next case.
    SmartPool::Instance()->Despawn(go);
  }
  // The finish marker is not pooled: once behind it is only switched off.
  const engine::GameObject* finish = Template(0);
  // Created with Instantiate, so the pool has no part in it and its parent stays the road.
  engine::GameObject* marker = engine::Instantiate(finish, road);
  marker->GetComponent<NPC>()->InitData(-20 - road->position().x);
  Frames(1);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(marker->transform()->parent(), road);
}

// An object checked and kept goes back as soon as it falls more than fifteen units behind,
// whichever moved: the road under it, the cat, or the object itself.
TEST_F(PoolTest, AnObjectKeptGoesBackOnceAnyMoveLeavesItBehind) {
  StartGame(0);
  const engine::GameObject* crate = Template(11);
  engine::Transform* road = Controller().Road().Container();
  engine::Transform* cat = Controller().Player()->transform();
  // Each case shifts one of the three by two units, taking the gap from 14 to 16, just past the
  // limit of 15.
  struct Case {
    const char* name;
    std::function<void(engine::GameObject& object)> move;
  };
  const Case cases[] = {
      {"the road moved", [&](engine::GameObject&) { road->SetLocalPosition(road->localPosition() - engine::Vec3{2, 0, 0}); }},
      {"the cat moved", [&](engine::GameObject&) { cat->SetLocalPosition(cat->localPosition() + engine::Vec3{2, 0, 0}); }},
      {"the object moved",
       [](engine::GameObject& object) {
         engine::Transform* t = object.transform();
         t->SetLocalPosition(t->localPosition() - engine::Vec3{2, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = SmartPool::Instance()->Spawn(crate, road);
    // Measured from where the cat and the road are now, because earlier cases have moved them.
    go->GetComponent<NPC>()->InitData(cat->position().x - 14 - road->position().x);
    // Several frames pass so that the object has been checked and kept before the move; a verdict
    // remembered from then would show up below.
    Frames(3);
    ASSERT_TRUE(go->activeSelf()) << c.name << ": fourteen units behind, kept";
    c.move(*go);
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << c.name;
    SmartPool::Instance()->Despawn(go);
  }
}

TEST_F(PoolTest, ALevelSpawnsItsObjectsSixUnitsAheadAndACoinPlacementLaysThree) {
  StartGame(0);
  Level& level = DataSetUp::Levels(Data())[0];
  level.object = {"10_11", "10_11", "20_2"};
  // The milestones and enemy data derive from the level's fields, so they are rebuilt after the
  // edit and before the start.
  level.GenerateMilestones();
  level.enermyDataString.clear();
  level.GenerateEnermyData();
  Press();  // the cat stands still: only the test moves the road
  PressStart();
  GameplayController& gc = Controller();
  Frames(1);
  // An object placed at 10 appears six units early, at distance 4, so the road must stay empty
  // until then.
  EXPECT_TRUE(gc.Road().Spawned().empty());
  while (Distance() < 4.0f - 0.05f) gc.MoveRelativeToThePlayer(10);
  Frames(1);
  EXPECT_TRUE(gc.Road().Spawned().empty());
  while (Distance() < 4.0f) gc.MoveRelativeToThePlayer(10);
  Frames(1);
  EXPECT_EQ(gc.Road().Spawned().size(), 2u) << "two placements at one distance spawn in the same frame";
  while (Distance() < 14.0f) gc.MoveRelativeToThePlayer(10);
  Frames(1);
  // The placement at 20 is due at 14 and adds three coins to the two crates. The size is asserted
  // because the lines below index up to 4.
  ASSERT_EQ(gc.Road().Spawned().size(), 5u);
  // The crates hold indices 0 and 1, so the coins follow from 2, starting at the placement's
  // distance and lying two units apart.
  EXPECT_FLOAT_EQ(gc.Road().Spawned()[2]->distance, 20);
  EXPECT_FLOAT_EQ(gc.Road().Spawned()[3]->distance, 22);
  EXPECT_FLOAT_EQ(gc.Road().Spawned()[4]->distance, 24);
}

}  // namespace
}  // namespace game::test
