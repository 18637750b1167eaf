/*
 * Puts children under a 600 x 1000 area, adds a layout component and checks where the children
 * land and how large they become. Positions are read from world corners relative to the area's
 * top-left, so expected numbers read like a page, x to the right and y down. Placement is checked
 * only after Frames() has run, and again after every changed setting; the column count queries
 * alone are made without a frame.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

class LayoutGroups : public UiFixture {
 protected:
  /// A 600 x 1000 list area centred on the canvas.
  RectTransform* Area() {
    Canvas* canvas = MakeCanvas();
    return MakeRect("area", canvas->transform(), {}, {600, 1000});
  }
  /// The child's top-left corner measured from the area's top-left (x right, y down).
  static Vec2 TopLeftIn(RectTransform* area, RectTransform* child) {
    // Corner 1 is the top-left one. The y difference is taken the other way round because world y
    // grows upwards, so a child lower down gives a larger positive number.
    Vec2 areaTopLeft = area->GetWorldCorners()[1];
    Vec2 childTopLeft = child->GetWorldCorners()[1];
    return {childTopLeft.x - areaTopLeft.x, areaTopLeft.y - childTopLeft.y};
  }
  static void ExpectAt(RectTransform* area, RectTransform* child, Vec2 topLeft, Vec2 size) {
    Vec2 at = TopLeftIn(area, child);
    EXPECT_NEAR(at.x, topLeft.x, kEps) << child->name();
    EXPECT_NEAR(at.y, topLeft.y, kEps) << child->name();
    EXPECT_NEAR(child->size().x, size.x, kEps) << child->name();
    EXPECT_NEAR(child->size().y, size.y, kEps) << child->name();
  }
};

TEST_F(LayoutGroups, VerticalStacksActiveChildrenFromTheTop) {
  RectTransform* area = Area();
  auto* group = area->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {30, 10, 20, 0};
  group->spacing = 10;
  RectTransform* a = MakeRect("a", area, {}, {200, 100});
  RectTransform* hidden = MakeRect("hidden", area, {}, {200, 300});
  RectTransform* b = MakeRect("b", area, {}, {300, 50});
  b->pivot = {0, 0};  // the pivot does not change where a row goes
  RectTransform* c = MakeRect("c", area, {}, {100, 80});
  hidden->gameObject()->SetActive(false);
  Frames();
  ExpectAt(area, a, {30, 20}, {200, 100});
  // The row starts at 20 + 100 + 10 = 130: the inactive child takes neither its 300 units nor a
  // gap. The next one follows at 130 + 50 + 10 = 190.
  ExpectAt(area, b, {30, 130}, {300, 50});
  ExpectAt(area, c, {30, 190}, {100, 80});
  EXPECT_NEAR(group->PreferredSize().y, 20 + 100 + 10 + 50 + 10 + 80, kEps);

  hidden->gameObject()->SetActive(true);
  Frames();
  // Once active, the child takes its sibling place between the two rows and pushes the later one
  // to 130 + 300 + 10 = 440.
  ExpectAt(area, hidden, {30, 130}, {200, 300});
  ExpectAt(area, b, {30, 440}, {300, 50});
}

TEST_F(LayoutGroups, VerticalAlignsOrStretchesChildren) {
  RectTransform* area = Area();
  auto* group = area->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {50, 50, 0, 0};
  group->childAlignment = TextAlign::MiddleCenter;
  RectTransform* row = MakeRect("row", area, {}, {100, 200});
  Frames();
  // The paddings leave 500 units of width, so x is 50 + (500 - 100) / 2 = 250, and y is (1000 -
  // 200) / 2 = 400.
  ExpectAt(area, row, {250, 400}, {100, 200});

  group->childControlWidth = true;
  Frames();
  ExpectAt(area, row, {50, 400}, {500, 200});
}

TEST_F(LayoutGroups, GridFillsRowsOfCells) {
  RectTransform* area = Area();
  auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {150, 200};
  grid->spacing = {10, 20};
  grid->padding = {5, 0, 15, 0};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cards;
  // The cards start at 10 x 10, so finding them at 150 x 200 shows that the grid sets their size.
  for (int i = 0; i < 5; ++i) cards.push_back(MakeRect("card" + std::to_string(i), area, {}, {10, 10}));
  Frames();
  for (int i = 0; i < 5; ++i) {
    float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
    // Cells repeat every 150 + 10 = 160 units across and 200 + 20 = 220 down. Card 4 is in column
    // 1, row 1, at 165, 235.
    ExpectAt(area, cards[static_cast<size_t>(i)], {5 + col * 160, 15 + row * 220}, {150, 200});
  }
  EXPECT_NEAR(grid->PreferredSize().x, 5 + 3 * 150 + 2 * 10, kEps);
  EXPECT_NEAR(grid->PreferredSize().y, 15 + 2 * 200 + 20, kEps);
}

TEST_F(LayoutGroups, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  RectTransform* area = Area();
  auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {180, 100};
  grid->spacing = {30, 0};
  for (int i = 0; i < 7; ++i) MakeRect("card", area);
  EXPECT_EQ(grid->ColumnCount(7), 3) << "3 x 180 + 2 x 30 fills the 600 units exactly";
  // One unit short of 600, the third column no longer fits; two need 2 x 180 + 30 = 390.
  area->sizeDelta.SetX(599);
  EXPECT_EQ(grid->ColumnCount(7), 2);
  EXPECT_EQ(grid->ColumnCount(2), 2) << "never more columns than cards";
  area->sizeDelta.SetX(50);
  EXPECT_EQ(grid->ColumnCount(7), 1) << "at least one column";
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsTheListWithItsRows) {
  RectTransform* area = Area();
  RectTransform* content = MakeRect("content", area, {}, {600, 0});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // With the anchors spread along the parent's top edge, a zero sizeDelta means full width and no
  // height, so the height found below must come from the fitter.
  content->sizeDelta = {0, 0};
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  content->gameObject()->AddComponent<ContentSizeFitter>();
  RectTransform* row = MakeRect("row", content, {}, {600, 120});
  for (int i = 0; i < 3; ++i) Instantiate(row->gameObject(), content);
  Frames();
  EXPECT_NEAR(content->size().y, 4 * 120 + 3 * 10, kEps);
  EXPECT_NEAR(content->size().x, 600, kEps) << "the width still follows the anchors";
}

}  // namespace
}  // namespace engine::test
