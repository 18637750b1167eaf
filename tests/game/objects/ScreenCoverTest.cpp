// The screen cover: it slides in at a 403 or 405 milestone and away after 20 units of run, or
// at the end of the level; the interface holds one for each mode.

#include <gtest/gtest.h>

#include "game/events/HalloweenController.h"
#include "game/objects/HiddenObject.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "tests/game/objects/RoadObjectFixture.h"

namespace game::test {
namespace {

/// Longer than "move_in" and "move_out" (0.5 s each).
constexpr int kSlideFrames = 40;

class ScreenCoverTest : public RoadObjectFixture {
 protected:
  HiddenObject& Cover() { return *UIController::Instance()->normalHiddenObject; }
  bool Shown() { return Cover().anim->gameObject()->activeSelf(); }
  std::string Showing() { return Current(Cover().anim.Get()); }
  int Meows() { return Played(SoundController::SHOW_HIDDEN_OBJECT, Cover().gameObject()->name); }

  /// Drives the road (the cat holding still) until the run distance reaches `d`, then lets the
  /// gameplay see it.
  void DriveTo(float d) {
    GameplayController& gc = Controller();
    while (Distance() < d) gc.MoveRelativeToThePlayer(1);
    Frames(1);
  }

  /// Starts a level with one screen-cover milestone at distance 100 and shows the cover there.
  void ShowCoverAt100(int id, float length) {
    StartRoad({"100_" + std::to_string(id)}, length);
    Press();
    Frames(1);
    ASSERT_FALSE(Shown()) << "a cover starts hidden";
    DriveTo(100);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Showing(), "move_in");
    EXPECT_EQ(Meows(), 1);
    EXPECT_FLOAT_EQ(Cover().distance, 100);
    EXPECT_EQ(Cover().id, id);
    Frames(kSlideFrames);
    EXPECT_EQ(Showing(), "stop");
    EXPECT_TRUE(Cover().anim->AnimationState().GetCurrent(0)->loop);
  }
};

TEST_F(ScreenCoverTest, A403CoverShownAt100SlidesOutOnlyPast120) {
  ShowCoverAt100(403, 500);
  EXPECT_FLOAT_EQ(Cover().showDistance, 20);
  DriveTo(119.95f);
  ASSERT_LE(Distance(), 120.0f);
  EXPECT_EQ(Showing(), "stop") << "still in view at 20 units past its place";
  DriveTo(120.05f);
  EXPECT_EQ(Showing(), "move_out");
  EXPECT_EQ(Meows(), 2);
  Frames(kSlideFrames);
  EXPECT_FALSE(Shown()) << "hidden once it has slid out";
}

TEST_F(ScreenCoverTest, A405CoverStaysToTheLevelsEndAndTheWinSlidesItOut) {
  ShowCoverAt100(405, 150);
  EXPECT_NEAR(Cover().showDistance, 150 - Cover().distance, 0.1f) << "the rest of the level";
  DriveTo(149.5f);
  EXPECT_EQ(Showing(), "stop");
  DriveTo(150.1f);
  ASSERT_TRUE(Controller().HasFinish());
  EXPECT_EQ(Showing(), "move_out");
  EXPECT_EQ(Meows(), 1) << "the win stops the cover's own watch before it fires";
  Frames(kSlideFrames);
  EXPECT_FALSE(Shown());
}

TEST_F(ScreenCoverTest, TheWinLeavesAHiddenCoverHiddenAndAnOutgoingCoverOnItsWay) {
  ShowCoverAt100(403, 121);
  DriveTo(120.05f);
  ASSERT_EQ(Showing(), "move_out");
  Frames(5);
  const double slidFor = Cover().anim->AnimationState().GetCurrent(0)->trackTime;
  ASSERT_GT(slidFor, 0);
  DriveTo(121);
  ASSERT_TRUE(Controller().HasFinish());
  EXPECT_GE(Cover().anim->AnimationState().GetCurrent(0)->trackTime, slidFor) << "the slide is not started over";
  Frames(kSlideFrames);
  ASSERT_FALSE(Shown());

  const int movesBefore = static_cast<int>(Events("anim").size());
  Cover().OnDisableObject();
  EXPECT_EQ(static_cast<int>(Events("anim").size()), movesBefore) << "a hidden cover has nothing to slide";
  EXPECT_FALSE(Shown());
}

TEST_F(ScreenCoverTest, EachModeHasItsOwnCover) {
  StartGame(0);
  UIController* ui = UIController::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->normalHiddenObject);
  ASSERT_TRUE(ui->hlwHiddenObject);
  EXPECT_EQ(ui->normalHiddenObject->anim->skeletonName, "screen_cover");
  EXPECT_EQ(ui->hlwHiddenObject->anim->skeletonName, "screen_cover_halloween");
  EXPECT_EQ(ui->hiddenObject(), ui->normalHiddenObject.Get());
  HalloweenController::Instance()->halloweenMode = true;
  EXPECT_EQ(ui->hiddenObject(), ui->hlwHiddenObject.Get());
}

}  // namespace
}  // namespace game::test
