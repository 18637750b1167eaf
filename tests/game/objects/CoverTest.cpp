// Switches and automatic covers on the real road: what presses a switch, what a pressed switch
// does, how a reused one comes back, and when an automatic cover drops.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/data/RoadObjectIds.h"
#include "game/objects/ActivationObject.h"
#include "game/objects/AutoActivationObject.h"
#include "game/platform/SoundController.h"
#include "tests/game/objects/RoadObjectFixture.h"

namespace game::test {
namespace {

class CoverTest : public RoadObjectFixture {
 protected:
  /// How far ahead a switch must be spawned for its zone to hold the cat's centre.
  static float OnZone(const ActivationObject* sw) { return -sw->GetComponent<engine::Collider2D>()->offset().x; }
};

TEST_F(CoverTest, RunningAcrossASwitchDoesNotPressItOneStillStepDoes) {
  StartRoad();
  auto* sw = SpawnAhead<ActivationObject>(RoadObjectId::kSwitch, 3);
  ASSERT_TRUE(sw && sw->col);
  StepsUntil([&] { return Distance() > 3 + sw->GetComponent<engine::Collider2D>()->offset().x + 1.5f; }, 500);
  EXPECT_FALSE(sw->col->enabled()) << "running across leaves it up";

  auto* second = SpawnAhead<ActivationObject>(RoadObjectId::kSwitch, OnZone(sw));
  Press();
  Steps(1);  // the touch lands and the cat stops
  EXPECT_FALSE(Player().IsMoving());
  Steps(1);  // one still step inside the zone
  EXPECT_TRUE(second->col->enabled());
  EXPECT_EQ(Current(second->anim.Get()), "active");
  EXPECT_EQ(second->btnImg->sprite, second->btnClickedIcon);
  EXPECT_EQ(Played(SoundController::CLICK_OBJECT_BTN, second->name()), 1);
  // The drop follows 0.2 s later in unscaled time.
  Steps(static_cast<int>(ActivationObject::kDropSoundDelay / kStep) + 1);
  EXPECT_EQ(Played(SoundController::DROP_BIN, second->name()), 1);

  // A second press changes nothing and plays nothing.
  second->OnAction();
  Steps(20);
  EXPECT_EQ(Played(SoundController::CLICK_OBJECT_BTN, second->name()), 1);
  EXPECT_EQ(Played(SoundController::DROP_BIN, second->name()), 1);
}

TEST_F(CoverTest, AReusedSwitchComesBackUnpressed) {
  StartRoad();
  auto* sw = SpawnAhead<ActivationObject>(RoadObjectId::kSwitch, 5);
  engine::SpritePtr base = sw->btnImg->sprite;
  sw->OnAction();
  ASSERT_TRUE(sw->col->enabled());
  SmartPool::Instance()->Despawn(sw->gameObject());
  auto* again = SpawnAhead<ActivationObject>(RoadObjectId::kSwitch, 5);
  ASSERT_EQ(again, sw) << "the pool hands the same switch back";
  EXPECT_FALSE(again->col->enabled());
  EXPECT_EQ(again->btnImg->sprite, base);
  EXPECT_EQ(Current(again->anim.Get()), "deactive");
}

TEST_F(CoverTest, AnAutomaticCoverDropsWhenTheCatArrivesAndAtOnceWhenAlreadyBehind) {
  StartRoad();
  auto* ahead = SpawnAhead<AutoActivationObject>(RoadObjectId::kAutoCover, 2);
  auto* behind = SpawnAhead<AutoActivationObject>(RoadObjectId::kAutoCover, -1);
  ASSERT_TRUE(ahead && behind && ahead->coll && behind->coll);
  EXPECT_FALSE(ahead->coll->enabled());
  GameplayController& gc = Controller();
  gc.StartCoroutine(behind->OnActive());
  EXPECT_TRUE(behind->coll->enabled()) << "already behind: it drops as its routine starts";
  EXPECT_EQ(Current(behind->anim.Get()), "active");
  gc.StartCoroutine(ahead->OnActive());
  EXPECT_FALSE(ahead->coll->enabled());
  StepsUntil([&] { return ahead->coll->enabled(); }, 200);
  EXPECT_GE(Distance(), ahead->distance);
  EXPECT_LT(Distance(), ahead->distance + 0.2f) << "it drops in the step the cat reaches it";
  EXPECT_EQ(Played(SoundController::DROP_BIN, ahead->name()), 0);
  Steps(static_cast<int>(AutoActivationObject::kDropSoundDelay / kStep) + 1);
  EXPECT_EQ(Played(SoundController::DROP_BIN, ahead->name()), 1);
}

}  // namespace
}  // namespace game::test
