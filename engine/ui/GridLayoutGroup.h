#pragma once
// GridLayoutGroup: lays the active children out in cells of cellSize, row by row from the top
// left. The column count is constraintCount with FixedColumnCount, otherwise as many as fit the
// padded width (at least one).

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount };

class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)

  static constexpr Vec2 kDefaultCellSize{100, 100};

  Vec2 cellSize = kDefaultCellSize;
  Vec2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  /// Columns used for `childCount` children.
  int ColumnCount(int childCount) const;
  Vec2 PreferredSize() const override;
  void SetLayout() override;
  void AddLayoutInputs(LayoutInputs& inputs) const override;

 private:
  Vec2 BlockSize(int childCount) const;
};

}  // namespace engine
