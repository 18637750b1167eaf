/*
 * Checks the numbers UI layout must produce, from a canvas's scale on a given screen to the
 * corners of nested rectangles. Tests write anchors, pivots and sizes, bring the layout up to date
 * through Frames() or Resolve(), or by just asking for world corners, and compare the results with
 * values worked out by hand. Tables of screens and anchor settings drive the parameterised tests;
 * the others cover nesting, offsets and the two-way link between position and anchored position.
 * World coordinates are screen pixels with y growing upwards.
 */
#include <cmath>
#include <ostream>

#include "engine/core/Tween.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

struct FitCase {
  // Also becomes the suffix of the generated test's name, so it must be unique in the table and
  // use only letters, digits and underscores.
  const char* name;
  int width, height;
  float match;
  float scale;
  // In canvas units: the screen size divided by the scale, so 1080 x 2400 at 1.25 gives 864 x
  // 1920.
  Vec2 canvasSize;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failures.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CanvasFit : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFit, ScalesTheReferenceLayoutToTheScreen) {
  const FitCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Canvas* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  // A 100 x 100 badge in the top-right corner, 20 units in from both edges.
  RectTransform* badge = MakeRect("badge", canvas->transform(), {-20, -20});
  // The pivot shares the anchor's corner, so the -20 offsets measure from the badge's own corner.
  // With a centred pivot the badge would overhang the screen by 30 units.
  badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
  Frames();

  EXPECT_NEAR(canvas->scaleFactor(), c.scale, kEps);
  ExpectNear(canvas->size(), c.canvasSize, "canvas size");
  auto corners = badge->GetWorldCorners();
  // At scale 1.25 the inset is 25 pixels and the side 125, which puts the upper-right corner at
  // (1055, 2375) on a 1080 x 2400 screen.
  float inset = 20 * c.scale, side = 100 * c.scale;
  ExpectNear(corners[2], {c.width - inset, c.height - inset}, "upper-right corner");
  ExpectNear(corners[0], {c.width - inset - side, c.height - inset - side}, "lower-left corner");
}

// A match of 0.5 expects the geometric mean of the two ratios: 1.4222 and 1.0667 give about
// 1.2317, and a canvas of about 1247 x 1663.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasFit,
                         ::testing::Values(FitCase{"reference", 1080, 1920, 0, 1, {1080, 1920}},
                                           FitCase{"window", 540, 960, 0, 0.5f, {1080, 1920}},
                                           FitCase{"tallPhoneWidth", 1080, 2400, 0, 1, {1080, 2400}},
                                           FitCase{"tallPhoneHeight", 1080, 2400, 1, 1.25f, {864, 1920}},
                                           FitCase{"tabletWidth", 1536, 2048, 0, 1536.0f / 1080, {1080, 1440}},
                                           FitCase{"tabletHeight", 1536, 2048, 1, 2048.0f / 1920, {1440, 1920}},
                                           FitCase{"tabletHalfway",
                                                   1536,
                                                   2048,
                                                   0.5f,
                                                   std::sqrt(1536.0f / 1080 * 2048.0f / 1920),
                                                   {1536 / std::sqrt(1536.0f / 1080 * 2048.0f / 1920),
                                                    2048 / std::sqrt(1536.0f / 1080 * 2048.0f / 1920)}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
  const char* name;
  // sizeDelta is added to the span between the anchors: in stretchBoth, 1000 - 40 by 600 - 20
  // gives 960 x 580.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 size;          // expected rectangle size
  Vec2 localPivotAt;  // expected localPosition() in the 1000 x 600 parent (pivot at its centre)
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class AnchorMath : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorMath, PlacesThePivotRelativeToTheParentRectangle) {
  const AnchorCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = MakeRect("parent", canvas->transform(), {0, 0}, {1000, 600});
  RectTransform* rt = MakeRect("child", parent);
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.anchoredPosition;
  rt->sizeDelta = c.sizeDelta;
  // The test runs no frame of its own, so this call applies the fields written above before they
  // are read back.
  rt->Resolve();

  ExpectNear(rt->size(), c.size, "size");
  Rect r = rt->rect();
  // rect() has its origin at the pivot: a 100 x 50 element with pivot (1, 1) starts at (-100,
  // -50).
  ExpectNear({r.x, r.y}, {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, "rect corner");
  ExpectNear(rt->localPosition().xy(), c.localPivotAt, "pivot in parent");
  // The parent sits at the centre of the 1080 x 1920 screen.
  ExpectNear(rt->GetWorldCorners()[0], Vec2{540, 960} + c.localPivotAt + Vec2{r.x, r.y}, "world lower-left");
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorMath,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}},
        AnchorCase{"lowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {-490, -280}},
        AnchorCase{"upperRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {100, 50}, {495, 295}},
        AnchorCase{"stretchBoth", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {960, 580}, {0, 0}},
        AnchorCase{"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {1000, 80}, {0, 300}},
        AnchorCase{"leftHalf", {0, 0}, {0.5f, 1}, {0, 0.5f}, {30, 0}, {0, 0}, {500, 600}, {-470, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectMath = UiFixture;

TEST_F(RectMath, ChildrenFollowTheirParentsSizeAndScale) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {400, 400});
  RectTransform* fill = MakeRect("fill", panel);
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {};
  // Resized after the child was set up, so a stale 400 x 400 would show: 600 x 200 at half scale
  // reaches 150 and 50 pixels from the centre, not 100 and 100.
  panel->sizeDelta = {600, 200};
  panel->SetLocalScale({0.5f, 0.5f, 1});
  auto corners = fill->GetWorldCorners();
  ExpectNear(corners[0], {540 - 150, 960 - 50}, "scaled stretch lower-left");
  ExpectNear(corners[2], {540 + 150, 960 + 50}, "scaled stretch upper-right");
}

TEST_F(RectMath, OffsetsAndSizeWithAnchorsRoundTrip) {
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = MakeRect("parent", canvas->transform(), {0, 0}, {1000, 600});
  RectTransform* rt = MakeRect("child", parent);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0, 0};
  // Each offset is measured from its own anchor corner. The width is 1000 - 10 - 30 = 960; both
  // anchors lie on the bottom edge, so the height is 120 - 20 = 100.
  rt->SetOffsets({10, 20}, {-30, 120});
  ExpectNear(rt->size(), {960, 100}, "size from offsets");
  ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(rt->offsetMax(), {-30, 120}, "offsetMax");
  // Axis 0 is the width. The anchors still span 1000 units, so the result must be 250 in total,
  // not 250 added to the span.
  rt->SetSizeWithCurrentAnchors(0, 250);
  EXPECT_NEAR(rt->size().x, 250, kEps);
}

TEST_F(RectMath, WorldMovesOfTheTransformBecomeTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("coin", canvas->transform(), {100, 50});
  Frames();
  ExpectNear(rt->position().xy(), {640, 1010}, "placed from the anchored position");

  // A write through the transform must be carried back into anchoredPosition, here (-340, -660),
  // rather than be undone by the old field value.
  rt->SetPosition(Vec3{200, 300, 0});
  rt->Resolve();
  ExpectNear(rt->anchoredPosition, {200 - 540, 300 - 960}, "a world write wins");

  Tweens::LocalMove(rt, Vec3{10, 20, 0}, 0.1f).SetEase(Ease::Linear);
  Frames(10);
  ExpectNear(rt->anchoredPosition, {10, 20}, "the core move tween drives UI elements");

  // With the tween finished, the field is the latest write and must move the transform in turn.
  rt->anchoredPosition = {-5, -6};
  Frames();
  ExpectNear(rt->localPosition().xy(), {-5, -6}, "later anchored writes win again");
}

}  // namespace
}  // namespace engine::test
