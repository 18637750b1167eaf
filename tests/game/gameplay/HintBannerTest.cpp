// The first-time hints on the road: the first switch that comes into view shows its line for
// three seconds, on a plate over the road, once ever; the first sweep's wind-up shows its own.

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/data/DataManager.h"
#include "game/data/FirstTimeHints.h"
#include "game/data/RoadObjectIds.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/ui/HintBanner.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

class HintBannerTest : public GameFixture {
 protected:
  /// Level 2 as a switch at 14 guarding one look, and the banner of the scene.
  void StartLevel(std::vector<std::string> looks = {"13_2_1"}) {
    StartGame(1);
    Level& level = DataSetUp::Levels(Data())[1];
    level.object = {"14_3"};
    level.enermyDataString = std::move(looks);
    level.GenerateMilestones();
    level.GenerateEnermyData();
    banner = engine_->FindObjectOfType<HintBanner>();
    ASSERT_NE(banner, nullptr);
    PressStart();
  }
  bool PlateShown() const { return banner->plate->gameObject()->activeInHierarchy(); }

  HintBanner* banner = nullptr;
};

TEST_F(HintBannerTest, TheFirstSwitchInViewShowsItsLineForThreeSecondsOnce) {
  StartLevel();
  EXPECT_FALSE(PlateShown());
  ASSERT_TRUE(FramesUntil([&] { return banner->showing() >= 0; }, 300));
  EXPECT_EQ(banner->showing(), RoadObjectId::kSwitch);
  // It shows as the switch comes in at the screen's right edge, not when it is spawned.
  const engine::Camera* camera = engine::Camera::main();
  const float rightEdge = camera->transform()->position().x +
                          camera->HalfWidth({static_cast<float>(engine::Screen::width),
                                             static_cast<float>(engine::Screen::height)});
  const float switchX = 14 - Distance();
  EXPECT_LE(switchX, rightEdge);
  EXPECT_GT(switchX, rightEdge - 0.2f) << "a frame's run before";
  EXPECT_TRUE(PlateShown());
  EXPECT_EQ(banner->line->text, std::string(FindFirstTimeHint(RoadObjectId::kSwitch)->text));
  EXPECT_GT(banner->line->outlineWidth, 0) << "a text over the game has an outline";
  // On the road, below the cat.
  EXPECT_LT(banner->plate->WorldCenter().y, 400);

  Frames(178);  // 2.97 s
  EXPECT_TRUE(PlateShown());
  Frames(4);
  EXPECT_FALSE(PlateShown());
  EXPECT_EQ(banner->showing(), -1);
  EXPECT_EQ(Events("hint").size(), 1u);

  // The next attempt, from the same record: the switch has been met.
  AttemptFlow::LoadScene(AttemptMode::Level);
  Frames(1);
  banner = engine_->FindObjectOfType<HintBanner>();
  ASSERT_NE(banner, nullptr);
  PressStart();
  Frames(400);
  EXPECT_EQ(Events("hint").size(), 1u) << "a hint shows once ever";
}

TEST_F(HintBannerTest, TheFirstSweepsWindUpShowsTheSweepLineAfterTheSwitchs) {
  StartLevel({"11_2_-1"});
  ASSERT_TRUE(FramesUntil([&] { return banner->showing() == RoadObjectId::kSwitch; }, 300));
  ASSERT_TRUE(FramesUntil([&] { return banner->showing() == kSweepHintId; }, 600))
      << "the sweep's line waits for the switch's to end";
  const auto& shown = Data().Record().shownHints;
  EXPECT_EQ(shown, (std::vector<int32_t>{RoadObjectId::kSwitch, kSweepHintId}));
}

}  // namespace
}  // namespace game::test
