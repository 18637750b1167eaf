/*
 * Runs the real gameplay scene and checks what the top bar displays: level numbers, the distance
 * bar with its marker, the endless score and the gold counter. Each test starts from a game on a
 * plain level with one frame run, then changes the saved data, reloads the scene or drives the
 * cat, and reads the panel's fields. The panel is looked up again for each read, because a scene
 * load builds a new one and a kept reference would point at the old. Expected level lengths are
 * read from the loaded content, so they follow the level table.
 */
#include "game/ui/panels/TopbarPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "tests/game/support/DataSetUp.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {
namespace {

// A level with no tutorial, so the cat runs freely for a while.
constexpr int kPlainLevel = 3;
/// The badge's coloured disc, inside its white ring, as a fraction of the badge's width.
constexpr float kBadgeInnerCircle = 0.84f;

class TopbarTest : public TopbarFixture {
 protected:
  void SetUp() override {
    TopbarFixture::SetUp();
    StartGame(kPlainLevel);
    Frames(1);
  }

  float MarkerX() { return Topbar().iconProgessTrf->anchoredPosition.x; }
  float Fill() { return Topbar().progessbarDistance->fillAmount; }
  float BarWidth() {
    return static_cast<engine::RectTransform*>(Topbar().progessbarDistance->transform())->rect().width;
  }
  /// Where the marker belongs for a fill: 15 units inside either end of the bar.
  float MarkerFor(float fill) {
    // The marker travels the width less both insets. On a bar 600 units wide with an inset of 15,
    // a fill of 0 gives 15, 0.5 gives 0.5 * 570 + 15 = 300, and 1 gives 585.
    return fill * (BarWidth() - 2 * TopbarPanel::kMarkerInset) + TopbarPanel::kMarkerInset;
  }

  // Counts over the whole recorded event list, so a caller compares two readings instead of
  // expecting an absolute number.
  static int Taps() {
    int taps = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == SoundController::BTN_TAP) ++taps;
    return taps;
  }
};

TEST_F(TopbarTest, NormalLevelsShowTheirNumberAndTheNextAndMeasureTheirOwnLength) {
  struct Case {
    int level;
    const char* cur;
    const char* next;
  };
  // Level indices start at 0 and the labels at 1. In a table of 40 levels the last index is 39,
  // shown as "40" with "41" next to it: the next number is not capped on the normal track.
  const int last = static_cast<int>(Data().Content().Levels().size()) - 1;
  // Named strings, because the cases below keep only their character pointers and the text must
  // outlive the loop.
  const std::string lastNumber = std::to_string(last + 1), afterLast = std::to_string(last + 2);
  const Case cases[] = {{0, "1", "2"}, {kPlainLevel, "4", "5"}, {last, lastNumber.c_str(), afterLast.c_str()}};
  for (const Case& c : cases) {
    // The level is stored before the scene loads, so the new panel starts with it.
    Data().SetCurLevel(c.level);
    ReloadGameplay();
    EXPECT_EQ(Shown(Topbar().curLevelTxt), c.cur) << "level " << c.level;
    EXPECT_EQ(Shown(Topbar().nextLevelTxt), c.next) << "level " << c.level;
    EXPECT_EQ(Topbar().curLevelTime, Data().Content().Levels()[c.level].totalDistance) << "level " << c.level;
  }
}

TEST_F(TopbarTest, PastTheLastLevelTheLabelsKeepCountingWhileTheBarMeasuresTheReplayedLevel) {
  constexpr int kFakeLevel = 12;
  const int count = static_cast<int>(Data().Content().Levels().size());
  ASSERT_GT(count, kFakeLevel);
  // With equal lengths the test could not tell whether the bar measured the replayed level or the
  // last one.
  ASSERT_NE(Data().Content().Levels()[kFakeLevel].totalDistance, Data().Content().Levels()[count - 1].totalDistance)
      << "the test needs the replayed level's length to differ from the last one's";
  Data().SetCurFakeLevel(kFakeLevel);
  // The first value is the index just past the table and the second lies well beyond it, so
  // neither can index the level list. With 40 levels, 40 shows "41" and "42", and 47 shows "48"
  // and "49", while the length still comes from level 12.
  for (int level : {count, count + 7}) {
    Data().SetCurLevel(level);
    ReloadGameplay();
    EXPECT_EQ(Shown(Topbar().curLevelTxt), std::to_string(level + 1));
    EXPECT_EQ(Shown(Topbar().nextLevelTxt), std::to_string(level + 2));
    EXPECT_EQ(Topbar().curLevelTime, Data().Content().Levels()[kFakeLevel].totalDistance) << "level " << level;
  }
}

TEST_F(TopbarTest, FourDigitLevelNumbersStayInsideTheirRoundBadges) {
  auto drawing = std::make_unique<engine::NullRenderer>();
  // The raw pointer is taken before the move, since the render system owns the renderer from then
  // on and the test still has to read its draw calls.
  engine::NullRenderer* renderer = drawing.get();
  engine::RenderSystem::Install(std::move(drawing));
  // Index 998 puts a three-digit and a four-digit number on screen together, so both badges are
  // measured at their tightest.
  StartGame(998);
  Frames(1);
  ASSERT_EQ(Shown(Topbar().curLevelTxt), "999");
  ASSERT_EQ(Shown(Topbar().nextLevelTxt), "1000");
  // Finds the first recorded draw call with this label, or null when nothing was drawn under it.
  // Sprites are looked up by name and texts by their content.
  auto drawn = [&](const std::string& label) -> const engine::DrawCall* {
    for (const engine::DrawCall& c : renderer->calls())
      if (c.label == label) return &c;
    return nullptr;
  };
  struct Badge {
    const char* sprite;
    const char* number;
  };
  for (const Badge& b : {Badge{"levelCur", "999"}, Badge{"levelNext", "1000"}}) {
    SCOPED_TRACE(b.number);
    const engine::DrawCall* badge = drawn(b.sprite);
    const engine::DrawCall* number = drawn(b.number);
    ASSERT_TRUE(badge && number);
    // The null renderer draws every glyph as a square of the pixel size.
    const float width = renderer->MeasureText(b.number, number->pixelSize).x;
    // With square glyphs, four digits at pixel size p are 4p wide. A badge 100 wide leaves 84 for
    // the number, so "1000" fits only up to a size of 21.
    EXPECT_LE(width, badge->bounds.width * kBadgeInnerCircle);
    // A number shrunk to nothing would pass the width check, so the size must also be above zero.
    EXPECT_GT(number->pixelSize, 0);
  }
}

TEST_F(TopbarTest, HalloweenModeShowsItsOwnTrackWithTheNextNumberCappedAtFifty) {
  struct Case {
    int hlwLevel;
    const char* cur;
    const char* next;
  };
  // The cap touches only the next number: index 48 shows "49" and "50", and index 49, whose next
  // would be "51", shows "50" twice.
  const Case cases[] = {{0, "1", "2"}, {10, "11", "12"}, {48, "49", "50"}, {49, "50", "50"}};
  HalloweenController* halloween = HalloweenController::Instance();
  ASSERT_TRUE(halloween);
  ASSERT_FALSE(halloween->halloweenMode);
  bool on = false;
  for (const Case& c : cases) {
    DataSetUp::Record(Data()).hlwLevel = c.hlwLevel;
    // The home screen's switch the first time, the mode refresh after that.
    if (!on) {
      // This call is a toggle, so it runs once here. Repeating it for the second case would switch
      // the mode off again.
      halloween->OnTurnHalloweenMode();
      on = true;
    } else {
      halloween->OnCheckHalloweenMode();
    }
    EXPECT_EQ(Shown(Topbar().curLevelTxt), c.cur) << "hlwLevel " << c.hlwLevel;
    EXPECT_EQ(Shown(Topbar().nextLevelTxt), c.next) << "hlwLevel " << c.hlwLevel;
    EXPECT_EQ(Topbar().curLevelTime, Data().Content().HalloweenLevels()[c.hlwLevel].totalDistance)
        << "hlwLevel " << c.hlwLevel;
  }

  // The second toggle leaves the mode. The normal level is still index 3, whatever the Halloween
  // record was set to, so the labels return to "4" and "5".
  halloween->OnTurnHalloweenMode();
  EXPECT_EQ(Shown(Topbar().curLevelTxt), "4") << "switching back shows the normal track";
  EXPECT_EQ(Shown(Topbar().nextLevelTxt), "5");
  EXPECT_EQ(Topbar().curLevelTime, Data().Content().Levels()[kPlainLevel].totalDistance);
}

TEST_F(TopbarTest, TheBarAndMarkerFollowTheDistanceRunOnlyWhilePlayingAndStopPastTheFinish) {
  EXPECT_EQ(Fill(), 0);
  EXPECT_EQ(MarkerX(), TopbarPanel::kMarkerInset) << "the marker waits at the bar's left end";

  PressStart();
  // Waits, for at most 600 frames, until the cat is clearly under way, so that the fill being
  // compared is not close to zero.
  ASSERT_TRUE(FramesUntil([&] { return Distance() > 2; }, 600));
  Frames(1);
  const float length = Topbar().curLevelTime;
  ASSERT_GT(length, 0);
  EXPECT_NEAR(Fill(), Distance() / length, 1e-5f);
  EXPECT_NEAR(MarkerX(), MarkerFor(Fill()), 1e-3f);
  EXPECT_GT(MarkerX(), TopbarPanel::kMarkerInset);

  // The finger holds the cat still, so the distance stays put while the level's length changes.
  Press();
  // Ten frames let the cat come to rest. The single frame after them proves that the distance no
  // longer moves, which the cases below rely on.
  Frames(10);
  const float d = Distance();
  Frames(1);
  ASSERT_EQ(Distance(), d) << "the held cat stands still";
  ASSERT_FALSE(Controller().HasDetected());
  struct Case {
    float length;
    float fill;
    float marker;
  };
  // With the distance fixed at d, only the length varies. A length of 2d gives half the fill and
  // the middle of the bar, and d gives a full bar. At d / 2 the ratio is 2, and the bar is
  // expected to keep what the row before it left, so the order of the rows matters.
  const Case cases[] = {
      {2 * d, 0.5f, BarWidth() / 2},
      {d, 1, BarWidth() - TopbarPanel::kMarkerInset},
      {d / 2, 1, BarWidth() - TopbarPanel::kMarkerInset},  // past the finish: stays where it was
  };
  for (const Case& c : cases) {
    Topbar().curLevelTime = c.length;
    Frames(1);
    EXPECT_NEAR(Fill(), c.fill, 1e-5f) << "length " << c.length;
    EXPECT_NEAR(MarkerX(), c.marker, 1e-3f) << "length " << c.length;
  }

  // While not playing the bar does not follow the road.
  Topbar().curLevelTime = length;
  Frames(1);
  Controller().HoldPlay(true);
  const float heldFill = Fill(), heldMarker = MarkerX();
  const engine::Vec3 road = Controller().Road().Container()->position();
  // Sliding the road by 3 units adds to the distance run without moving the cat. If the bar still
  // followed the road while play is held, its fill would change here.
  Controller().Road().Container()->SetPosition({road.x - 3, road.y, road.z});
  Frames(2);
  EXPECT_EQ(Fill(), heldFill);
  EXPECT_EQ(MarkerX(), heldMarker);
  Controller().HoldPlay(false);
  Frames(1);
  EXPECT_NEAR(Fill(), Distance() / length, 1e-5f) << "playing again, the bar catches up";
  EXPECT_GT(Fill(), heldFill);
}

TEST_F(TopbarTest, TheScoreShowsInAnEndlessRunAndTheLevelNumbersOnNormalLevels) {
  EXPECT_FALSE(Topbar().playerScoreTxt->gameObject()->activeInHierarchy()) << "a scene starts on a normal level";
  EXPECT_TRUE(Topbar().distanceOb->activeInHierarchy());
  EXPECT_EQ(Shown(Topbar().playerScoreTxt), "x 0");

  Topbar().ActiveUIMode(GameplayMode::Endless);
  EXPECT_TRUE(Topbar().playerScoreTxt->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Topbar().distanceOb->activeInHierarchy());
  Controller().AddEndlessScore();
  Controller().AddEndlessScore();
  // No frame runs between adding the score and reading the label, so the text has to be updated by
  // the change itself and not by a later poll.
  EXPECT_EQ(Shown(Topbar().playerScoreTxt), "x 2") << "the score follows every change at once";

  Topbar().ActiveUIMode(GameplayMode::Normal);
  EXPECT_FALSE(Topbar().playerScoreTxt->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Topbar().distanceOb->activeInHierarchy());
}

TEST_F(TopbarTest, TheGoldCounterFollowsEveryChangeAcrossSceneLoadsAndItsButtonOnlyTaps) {
  Data().SetGold(345);
  EXPECT_EQ(Shown(Topbar().goldTxt), "345");
  EXPECT_EQ(Topbar().GetGoldTxt(), Topbar().goldTxt.Get());

  // Each attempt's bar listens while it lives; the data manager outlives them all.
  const int listeners = DataSetUp::GoldListeners(Data());
  // A bar that stayed subscribed after its scene was gone would add one listener per reload, three
  // in all.
  for (int i = 0; i < 3; ++i) ReloadGameplay();
  EXPECT_EQ(DataSetUp::GoldListeners(Data()), listeners);
  EXPECT_EQ(Shown(Topbar().goldTxt), "345") << "a new bar starts with the gold";
  // A second value after the reloads shows that the newest bar is listening, and did not merely
  // read the gold when it started.
  Data().SetGold(12);
  EXPECT_EQ(Shown(Topbar().goldTxt), "12");

  const int taps = Taps();
  ASSERT_TRUE(engine::UiSystem::Get().Click("UIController/topbarPanel/goldBtn"));
  Frames(1);
  EXPECT_EQ(Taps(), taps + 1);
  EXPECT_EQ(Data().Gold(), 12);
}

}  // namespace
}  // namespace game::test
