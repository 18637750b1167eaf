/*
 * Arranges children in equal cells. ColumnCount is the shared basis: BlockSize derives the block
 * from it, PreferredSize adds the padding, and SetLayout uses the same count to align the block
 * and place each cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount) const {
  int columns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (RectTransform* self = rectTransform()) {
    // n columns need n cells but n - 1 gaps, so one gap is added to the width before dividing:
    // width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
    float width = self->size().x - padding.left - padding.right;
    if (cellSize.x + spacing.x > 0)
      columns = std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
  }
  // Capped at the child count so that a single short row is measured, and aligned, at its real
  // width.
  return std::max(1, std::min(columns, std::max(childCount, 1)));
}

Vec2 GridLayoutGroup::BlockSize(int n) const {
  if (n == 0) return {};
  int columns = ColumnCount(n);
  // Rounds up: 7 children in 3 columns take 9 / 3 = 3 rows.
  int rows = (n + columns - 1) / columns;
  return {static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

Vec2 GridLayoutGroup::PreferredSize() const {
  Vec2 block = BlockSize(static_cast<int>(LaidOutChildren().size()));
  return {padding.left + block.x + padding.right, padding.top + block.y + padding.bottom};
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto children = LaidOutChildren();
  int n = static_cast<int>(children.size());
  int columns = ColumnCount(n);
  Vec2 area = self->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 block = BlockSize(n);
  Vec2 align = AlignmentFraction();
  // A block larger than the area gets no negative shift; it starts at the padding and overflows
  // right and down.
  Vec2 origin{padding.left + std::max(0.0f, area.x - block.x) * align.x,
              padding.top + std::max(0.0f, area.y - block.y) * align.y};
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    Vec2 topLeft{origin.x + static_cast<float>(col) * (cellSize.x + spacing.x),
                 origin.y + static_cast<float>(row) * (cellSize.y + spacing.y)};
    Place(children[static_cast<size_t>(i)], topLeft, cellSize);
  }
}

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  LayoutGroup::AddLayoutInputs(in);
  in.Add(cellSize);
  in.Add(spacing);
  in.Add(static_cast<int>(constraint));
  in.Add(constraintCount);
}

}  // namespace engine
