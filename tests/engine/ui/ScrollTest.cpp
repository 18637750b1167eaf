/*
 * Checks a scrolling view together with its bar, each of which moves the other. Dragging the view
 * shifts the strip and updates the bar, while setting or dragging the bar scrolls the strip. The
 * strip is 3000 units wide in a 1000-unit view, so a value from 0 to 1 covers 2000 units of
 * travel.
 */
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

/// A 1000-unit wide view over a 3000-unit strip of pages, with a horizontal scroll bar.
class ScrollView : public UiFixture {
 protected:
  ScrollView() {
    Canvas* canvas = MakeCanvas();
    view = MakeImage("view", canvas->transform(), {0, 0}, {1000, 600})->gameObject()->AddComponent<ScrollRect>();
    strip = MakeRect("strip", view->transform(), {}, {3000, 600});
    // Anchor and pivot both sit at the left middle, so the strip starts with its left edge on the
    // view's, at -500 from the view's centre.
    strip->anchorMin = strip->anchorMax = {0, 0.5f};
    strip->pivot = {0, 0.5f};
    page = MakeButton("pageBtn", strip, {-1000, 0}, &pageClicks);  // 500 in from the left: mid-view
    RectTransform* track = MakeRect("bar", canvas->transform(), {0, -400}, {1000, 40});
    bar = track->gameObject()->AddComponent<ScrollBar>();
    bar->handleRect = MakeImage("handle", track)->rectTransform();
    view->content = strip;
    view->vertical = false;
    view->horizontalScrollbar = bar;
    // The listener to the bar is added when the view is enabled: link first, then enable.
    view->SetEnabled(false);
    view->SetEnabled(true);
    Frames();
  }
  /// The strip's left edge in the view's space.
  float StripLeft() const { return strip->AnchorReference().x + strip->anchoredPosition.x; }

  ScrollRect* view = nullptr;
  RectTransform* strip = nullptr;
  Button* page = nullptr;
  ScrollBar* bar = nullptr;
  int pageClicks = 0;
};

TEST_F(ScrollView, DraggingMovesTheContentAndTheBarAndTakesThePressFromAButton) {
  EXPECT_NEAR(view->NormalizedPosition(0), 0, kEps);
  EXPECT_NEAR(bar->size, 1.0f / 3, kEps);
  Vec2 start = ScreenAt(page);
  Press(start);
  EXPECT_TRUE(page->isPressed());
  MoveTo(start - Vec2{5, 0});
  EXPECT_NEAR(StripLeft(), -500, kEps) << "under the drag threshold nothing scrolls";
  MoveTo(start - Vec2{200, 0});
  EXPECT_FALSE(page->isPressed()) << "the drag took the press";
  // Once the drag starts, the whole distance from the press counts; the part below the threshold
  // is not taken off.
  EXPECT_NEAR(StripLeft(), -500 - 200, kEps);
  EXPECT_NEAR(bar->value(), 200.0f / 2000, kEps);
  Release(start - Vec2{200, 0});
  EXPECT_EQ(pageClicks, 0);

  Press(start);
  // Far more than the 2000 units of travel, to run into the end.
  MoveTo(start - Vec2{5000, 0});
  Release(start - Vec2{5000, 0});
  EXPECT_NEAR(view->NormalizedPosition(0), 1, kEps) << "the strip stops at its right end";
  EXPECT_NEAR(StripLeft(), -500 - 2000, kEps);
}

TEST_F(ScrollView, MovingTheBarScrollsTheContent) {
  float heard = -1;
  bar->onValueChanged.AddListener([&](float v) { heard = v; });
  bar->SetValue(0.5f);
  // No frame is needed: the listener moves the strip within SetValue.
  EXPECT_NEAR(StripLeft(), -500 - 1000, kEps);
  EXPECT_NEAR(heard, 0.5f, kEps);
  Frames();
  EXPECT_NEAR(bar->value(), 0.5f, kEps) << "the layout pass keeps the value it was given";
  Rect handle = bar->handleRect->rect();
  EXPECT_NEAR(handle.width, 1000.0f / 3, kEps);
  // The handle's left anchor is the value times the free part of the track: 0.5 x 2/3 = 1/3.
  EXPECT_NEAR(bar->handleRect->anchorMin.x, 0.5f * (1 - 1.0f / 3), kEps);

  bar->SetValue(7);
  EXPECT_FLOAT_EQ(bar->value(), 1) << "clamped";
  bar->SetValueWithoutNotify(0.25f);
  // Still the 1 heard from the clamped call, not 0.25.
  EXPECT_NEAR(heard, 1, kEps);
}

TEST_F(ScrollView, DraggingTheBarMovesItsValue) {
  Vec2 handleAt = ScreenAt(bar->handleRect.Get());
  Press(handleAt);
  // A short first move starts the drag; the second carries it on, to about 353 / 667 = 0.53 in
  // all.
  MoveTo(handleAt + Vec2{20, 0});
  MoveTo(handleAt + Vec2{20 + 333.333f, 0});
  Release(handleAt + Vec2{20 + 333.333f, 0});
  // The handle travels 1000 x (1 - 1/3) units from end to end.
  EXPECT_NEAR(bar->value(), (20 + 333.333f) / (1000 * 2.0f / 3), 1e-2);
}

TEST_F(ScrollView, AMaskedViewHidesRowsOutsideItFromThePointer) {
  int farClicks = 0;
  Button* far = MakeButton("farBtn", strip, {0, 0}, &farClicks);  // 1500 in: beyond the view's right edge
  Vec2 at = ScreenAt(far);
  Tap(at);
  EXPECT_EQ(farClicks, 1) << "without a mask the whole strip is live";
  view->gameObject()->AddComponent<RectMask2D>();
  Tap(at);
  EXPECT_EQ(farClicks, 1);
  Tap(ScreenAt(page));
  EXPECT_EQ(pageClicks, 1) << "rows inside the view still click";
  bar->SetValue(0.5f);
  Frames();
  // The position is worked out afresh, as scrolling by 1000 brought the button from 1500 to 500,
  // the middle of the view.
  Tap(ScreenAt(far));
  EXPECT_EQ(farClicks, 2) << "scrolled into view";
}

}  // namespace
}  // namespace engine::test
