// The endless run, the Halloween mode and level 1's tutorial through the real scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/ActivationObject.h"
#include "game/objects/Enermy.h"
#include "game/objects/NPC.h"
#include "game/scenes/AttemptFlow.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TutPanel.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

class ModesTest : public GameFixture {
 protected:
  /// Every normal level becomes `placements` over `length`, without looks: whichever one the
  /// endless run draws, the test knows what it lays.
  void SameLevelEverywhere(std::vector<std::string> placements, float length) {
    for (Level& level : DataSetUp::Levels(Data())) {
      level.object = placements;
      level.totalDistance = length;
      level.enermyDataString.clear();
      level.GenerateMilestones();
      level.GenerateEnermyData();
    }
  }
  void StartEndless() { ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Endless)); }
  void RunTo(float d) {
    while (Distance() < d) Controller().MoveRelativeToThePlayer(10);
  }
};

TEST_F(ModesTest, EndlessSegmentsFollowEachOtherAndScoreAsTheyArePassed) {
  StartGame(0);
  SameLevelEverywhere({"30_11", "40_1"}, 120);
  Press();  // only the test moves the road
  StartEndless();
  GameplayController& gc = Controller();
  Frames(1);
  RunTo(119.9f);
  Frames(1);
  EXPECT_EQ(gc.EndlessScore(), 0);
  ASSERT_EQ(gc.Road().Spawned().size(), 1u) << "a gift box is never placed in an endless run";
  EXPECT_FLOAT_EQ(gc.Road().Spawned()[0]->distance, 30);
  RunTo(120);
  Frames(1);
  EXPECT_EQ(gc.EndlessScore(), 1);
  EXPECT_FALSE(gc.CurLevelData()) << "an endless run has no level and never wins";
  // One second later the next segment starts where the cat stands then.
  RunTo(130);
  Frames(61);
  const float start = Distance();
  RunTo(start + 24);
  Frames(1);
  ASSERT_EQ(gc.Road().Spawned().size(), 2u);
  EXPECT_NEAR(gc.Road().Spawned()[1]->distance, start + 30, 1e-3) << "placements are shifted by the segment's start";
  EXPECT_FALSE(gc.HasFinish());
}

TEST_F(ModesTest, ACatchInThePauseBetweenSegmentsEndsTheLoop) {
  StartGame(0);
  SameLevelEverywhere({"10_11"}, 20);
  Press();
  StartEndless();
  GameplayController& gc = Controller();
  Frames(1);
  RunTo(20);
  Frames(1);
  ASSERT_EQ(gc.EndlessScore(), 1);
  gc.OnEnermyDetectedPlayer();
  Frames(90);  // the pause ends while the cat is still caught (the popup, the ad)
  gc.OnContinue();
  Release();
  Frames(1);
  Press();
  Frames(2);
  const size_t before = gc.Road().Spawned().size();
  RunTo(Distance() + 40);
  Frames(5);
  EXPECT_EQ(gc.Road().Spawned().size(), before) << "no further segment after a catch in the pause";
  EXPECT_EQ(gc.EndlessScore(), 1);
}

TEST_F(ModesTest, EveryLookSurvivedInAnEndlessRunScores) {
  StartGame(0);
  SameLevelEverywhere({}, 500);
  for (Level& level : DataSetUp::Levels(Data())) {
    level.enermyDataString = {"2_1.5_0.5"};
    level.GenerateEnermyData();
  }
  Press();  // only the test moves the road
  StartEndless();
  GameplayController& gc = Controller();
  gc.Player()->SetActiveCollider(false);  // the cone cannot see a cat without a collider
  RunTo(3);
  ASSERT_TRUE(FramesUntil([&] { return gc.EndlessScore() == 1; }, 600));
}

// The continue after an endless catch goes on with the look schedule of the segment the cat was
// caught in, counted from the segment's start: the next look of the segment still comes where
// the segment has it. (Started from 0 on the level's own schedule, every look of it lies behind
// the cat and the segment would go on without any.)
TEST_F(ModesTest, AnEndlessContinueGoesOnWithTheSegmentsOwnSchedule) {
  StartGame(0);
  SameLevelEverywhere({}, 60);
  for (Level& level : DataSetUp::Levels(Data())) {
    level.enermyDataString = {"10_1.5_3", "30_1.5_3"};
    level.GenerateEnermyData();
  }
  Press();  // only the test moves the road
  StartEndless();
  GameplayController& gc = Controller();
  Enermy& watcher = *gc.Watcher();
  gc.Player()->SetActiveCollider(false);  // the first segment passes unseen
  Frames(1);
  RunTo(61);
  ASSERT_TRUE(FramesUntil([&] { return watcher.curLvDistanceTraveled > 0; }, 600)) << "the second segment begins";
  const float start = watcher.curLvDistanceTraveled;
  RunTo(start + 10);
  ASSERT_TRUE(FramesUntil([&] { return gc.CheckEnermyScan(); }, 600));
  gc.Player()->SetActiveCollider(true);
  ASSERT_TRUE(FramesUntil([&] { return AttemptFlow::IsOver(); }, 600)) << "seen standing in the open";

  gc.OnContinue();
  EXPECT_FLOAT_EQ(watcher.curLvDistanceTraveled, start) << "the segment's start, not the road's";
  Release();
  Frames(1);
  Press();
  Frames(1);
  ASSERT_EQ(gc.phase(), AttemptPhase::Running);
  auto windUps = [&] {
    int n = 0;
    for (const auto& e : Events("anim")) n += e.value("obj", "") == "Enermy" && e.value("name", "") == "start_1";
    return n;
  };
  const int before = windUps();
  RunTo(start + 29.5f);
  Frames(5);
  EXPECT_EQ(windUps(), before) << "nothing before the segment's next look";
  RunTo(start + 30);
  EXPECT_TRUE(FramesUntil([&] { return windUps() > before; }, 60)) << "the segment's look at 30 comes";
}

// The switch tells whoever follows it; the gameplay's backdrop and decorations do, and a
// reloaded scene's controller takes the place of the one before (no listener of a gone scene is
// left).
TEST_F(ModesTest, TheHalloweenSwitchReachesTheDecorationsOfTheSceneThatIsLoaded) {
  StartGame(0);
  HalloweenController* hlw = HalloweenController::Instance();
  ASSERT_NE(hlw, nullptr);
  Frames(1);
  const int listeners = hlw->onModeChange.Count();
  ASSERT_GE(listeners, 1);
  EXPECT_FALSE(Controller().Scenery().Parts().hlwPot->activeSelf());
  const engine::SpritePtr sunset = Controller().Scenery().Parts().bg->sprite;
  ASSERT_NE(sunset, nullptr);
  const engine::SpritePtr night = engine::SpriteRegistry::Get("Halloween/bg");
  ASSERT_NE(night, nullptr);
  ASSERT_NE(sunset, night);
  hlw->OnTurnHalloweenMode();
  EXPECT_TRUE(Controller().Scenery().Parts().hlwPot->activeSelf());
  EXPECT_TRUE(Controller().Scenery().Parts().batEff->activeSelf());
  // The backdrop follows at once, with no reload of the scene.
  EXPECT_EQ(Controller().Scenery().Parts().bg->sprite, night);
  EXPECT_EQ(Controller().Scenery().Parts().roads[0]->sprite, engine::SpriteRegistry::Get("Halloween/road"));
  hlw->OnTurnHalloweenMode();
  EXPECT_EQ(Controller().Scenery().Parts().bg->sprite, sunset) << "and back when the switch goes off";
  EXPECT_FALSE(Controller().Scenery().Parts().hlwPot->activeSelf());
  hlw->OnTurnHalloweenMode();
  AttemptFlow::LoadScene(AttemptMode::Level);
  Frames(1);
  EXPECT_EQ(hlw->onModeChange.Count(), listeners) << "the gone scene's listeners went with it";
  EXPECT_FALSE(Controller().Scenery().Parts().hlwPot->activeSelf()) << "the level mode's scene";
  hlw->OnTurnHalloweenMode();
  EXPECT_TRUE(Controller().Scenery().Parts().hlwPot->activeSelf()) << "the new scene's decorations follow";
  hlw->halloweenMode = false;
}

TEST_F(ModesTest, HalloweenPlaysItsOwnTrackCapsAtFortyNineAndSendsNoLevelWin) {
  StartGame(0);
  HalloweenController::Instance()->halloweenMode = true;
  DataManager& dm = Data();
  DataSetUp::Record(dm).hlwLevel = 48;
  PressStart();
  GameplayController& gc = Controller();
  EXPECT_EQ(gc.CurLevelData(), &dm.Content().HalloweenLevels()[48]);
  gc.Watcher()->OnDisableObject();
  gc.OnPlayerFinish();
  EXPECT_EQ(dm.Record().hlwLevel, 49);
  EXPECT_EQ(dm.CurLevel(), 0) << "the normal track is left alone";
  for (const auto& e : Events("analytics")) EXPECT_NE(e.value("name", ""), "level_win");
  gc.OnPlayerFinish();
  EXPECT_EQ(dm.Record().hlwLevel, 49) << "capped at the last of the fifty";
  HalloweenController::Instance()->halloweenMode = false;
}

TEST_F(ModesTest, LevelOnesHintComesBackAtEveryMoveDuringTheFirstLook) {
  StartGame(0);
  Level& level = DataSetUp::Levels(Data())[0];
  ASSERT_EQ(level.level, 1);
  level.object = {"5_11"};
  level.enermyDataString = {"6_3_2"};
  level.GenerateMilestones();
  level.GenerateEnermyData();
  PressStart();
  GameplayController& gc = Controller();
  gc.Player()->SetActiveCollider(false);  // the look must not end the attempt
  Frames(1);
  ASSERT_TRUE(FramesUntil([] { return TutPanel::Showing(); }, 600));
  EXPECT_GE(Distance(), 6.5f);
  const float stoppedAt = Distance();
  Frames(30);
  EXPECT_FLOAT_EQ(Distance(), stoppedAt) << "the road stands still while the hint shows";
  // A touch closes it; lifting the finger during the look brings it back.
  Press();
  Frames(1);
  EXPECT_FALSE(TutPanel::Showing());
  ASSERT_TRUE(FramesUntil([&] { return gc.CheckEnermyScan(); }, 600));
  Release();
  Frames(2);
  EXPECT_TRUE(TutPanel::Showing()) << "moving while the cone is out brings the hint back";
  Press();
  Frames(1);
  ASSERT_TRUE(FramesUntil([&] { return !gc.CheckEnermyScan(); }, 600));
  Release();
  Frames(5);
  EXPECT_FALSE(TutPanel::Showing()) << "after the look, moving is free";
}


TEST_F(ModesTest, LevelOnesHintPointsAtTheSwitchUnderTheCatAndSaysItHides) {
  StartGame(0);
  PressStart();
  ASSERT_TRUE(FramesUntil([] { return TutPanel::Showing(); }, 600));
  TutPanel* panel = UIController::Instance()->FindPanelOf<TutPanel>("tutPanel");
  ASSERT_TRUE(panel->pointer);
  ASSERT_TRUE(panel->pointer->gameObject()->activeInHierarchy()) << "the cat stands by the level's first switch";

  const ActivationObject* sw = nullptr;
  for (const auto& npc : Controller().Road().Spawned())
    if (auto* s = dynamic_cast<const ActivationObject*>(npc.Get()); s && s->isActiveAndEnabled()) sw = s;
  ASSERT_NE(sw, nullptr);
  // The arrow's tip, back in the world, lies just right of the switch's middle, at its button.
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 tip = engine::UiSystem::WorldToScreen(panel->pointer->position().xy());
  const engine::Vec3 world = camera->ScreenToWorldPoint(
      tip, {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  const engine::Collider2D* zone = sw->GetComponent<engine::Collider2D>();
  const float middle = sw->transform()->position().x + zone->offset().x * sw->transform()->lossyScale().x;
  EXPECT_NEAR(world.x - middle, 0.75f, 0.01f);
  EXPECT_NEAR(world.y - sw->transform()->position().y, 0.15f, 0.01f);
  // The lesson lies on the road below the switch and names it.
  EXPECT_LT(panel->lesson->position().y, panel->pointer->position().y);
  const engine::Text* text = panel->lesson->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find("switch"), std::string::npos) << text->text;
  EXPECT_GT(text->outlineWidth, 0) << "a text over the game has an outline";
}

}  // namespace
}  // namespace game::test
