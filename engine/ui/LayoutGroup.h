#pragma once
// LayoutGroup: the base of the components that arrange the active children of their object
// (rows of a list, cards of a grid). Children are placed by their top-left corners from the
// group's top-left, inside the padding, in sibling order; inactive children take no place. The
// group sets each child's anchors to its top-left corner and keeps the child's size unless it
// controls it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour, public LayoutController {
 public:
  RectOffset padding;
  /// Where the block of children sits inside the padded area when it is smaller.
  TextAlign childAlignment = TextAlign::UpperLeft;

  /// The size the group needs for its children (for a ContentSizeFitter).
  virtual Vec2 PreferredSize() const = 0;

  RectTransform* rectTransform() const;
  /// The children that take part: active ones, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
  void AddLayoutInputs(LayoutInputs& inputs) const override;

 protected:
  /// Fraction (0, 0.5, 1) of the spare room put before the block along x and along y (from the top).
  Vec2 AlignmentFraction() const;
  /// Puts `child`'s top-left corner at `topLeft` (x right, y down from the group's top-left) with
  /// the given size.
  void Place(RectTransform* child, Vec2 topLeft, Vec2 size) const;
};

}  // namespace engine
