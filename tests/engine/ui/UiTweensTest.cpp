/*
 * Checks UI tweens by stepping a small scene in frames of 1/60 s and reading the element's fields
 * between steps. Each test builds its elements under a canvas, starts tweens on them and then
 * calls Frames, which is what advances the tweens. Durations are picked against frame counts, so a
 * check falls midway through a tween or clearly past its end. The count from Tweens::PlayingCount
 * shows whether finished or orphaned tweens have left the system.
 */
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using UiTweening = UiFixture;

TEST_F(UiTweening, EachTweenDrivesItsValueToTheEnd) {
  Canvas* canvas = MakeCanvas();
  Image* bar = MakeImage("bar", canvas->transform());
  Text* label = MakeRect("label", canvas->transform())->gameObject()->AddComponent<Text>();
  RectTransform* rt = bar->rectTransform();
  bar->fillAmount = 0;
  label->color.a = 0;
  UiTweens::AnchorPosX(rt, 780, 0.5f).SetEase(Ease::Linear);
  UiTweens::AnchorPosY(rt, -40, 0.5f);
  UiTweens::SizeDelta(rt, {300, 20}, 0.5f);
  UiTweens::FillAmount(bar, 1, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(label, 1, 0.5f);
  UiTweens::ColorTo(bar, Color{1, 0, 0, 0.5f}, 0.5f);
  // 15 frames are 0.25 s, half of the 0.5 s duration, so a linear slide to 780 stands at 390. Only
  // the two tweens with a linear ease have a midpoint that simple to predict.
  Frames(15);
  EXPECT_NEAR(rt->anchoredPosition.x, 390, 1) << "linear, half way";
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
  // 35 frames in all, about 0.58 s, so every 0.5 s tween has ended and must sit on its exact end
  // value.
  Frames(20);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 780);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -40);
  EXPECT_EQ(rt->sizeDelta, (Vec2{300, 20}));
  EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  EXPECT_FLOAT_EQ(label->color.a, 1);
  EXPECT_EQ(bar->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(Tweens::PlayingCount(), 0);

  UiTweens::AnchorPos(rt, {0, 0}, 0.2f);
  Frames(20);
  EXPECT_EQ(rt->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(UiTweening, UnscaledTweensRunWhileTheGameIsPaused) {
  Canvas* canvas = MakeCanvas();
  RectTransform* scaled = MakeRect("scaled", canvas->transform());
  RectTransform* unscaled = MakeRect("unscaled", canvas->transform());
  Time::timeScale = 0;
  bool done = false;
  UiTweens::AnchorPosY(unscaled, 100, 0.3f).SetUpdate(true).OnComplete([&] { done = true; });
  UiTweens::AnchorPosY(scaled, 100, 0.3f);
  // Half a second outlasts both 0.3 s tweens, so the scaled one is still at 0 because of the time
  // scale alone.
  Frames(30);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(unscaled->anchoredPosition.y, 100);
  EXPECT_FLOAT_EQ(scaled->anchoredPosition.y, 0);
}

TEST_F(UiTweening, TweensDieWithTheirTargetAndStopWhenItsTweensAreKilled) {
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage("coin", canvas->transform());
  RectTransform* rt = img->rectTransform();
  bool completed = false;
  UiTweens::Fade(img, 0, 1).OnComplete([&] { completed = true; });
  UiTweens::AnchorPosX(rt, 500, 1).OnComplete([&] { completed = true; });
  Frames(5);
  EXPECT_EQ(Tweens::PlayingCount(img), 1);
  EXPECT_EQ(Tweens::PlayingCount(rt), 1);
  Destroy(img->gameObject());
  // 1.5 s is longer than either tween had left, so a survivor would have completed and set the
  // flag.
  Frames(90);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::PlayingCount(), 0);

  RectTransform* btn = MakeRect("readyBtn", canvas->transform());
  UiTweens::AnchorPosX(btn, 500, 1);
  // Loops of -1 never run out, so this pulse ends only when it is killed.
  Tweens::Scale(btn, 0.9f, 1).SetLoops(-1, LoopType::Yoyo);
  Frames(5);
  EXPECT_EQ(Tweens::Kill(btn), 2) << "a slide and a pulse share the transform as their target";
  float x = btn->anchoredPosition.x;
  Frames(5);
  EXPECT_FLOAT_EQ(btn->anchoredPosition.x, x);
}

}  // namespace
}  // namespace engine::test
