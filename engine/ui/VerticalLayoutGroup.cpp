/*
 * Measures the laid-out children and stacks them in a column inside the padding, with
 * PreferredSize supplying the height that SetLayout aligns.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 VerticalLayoutGroup::PreferredSize() const {
  float width = 0, height = 0;
  auto children = LaidOutChildren();
  for (RectTransform* c : children) {
    Vec2 s = c->size();
    width = std::max(width, s.x);
    height += s.y;
  }
  // Gaps lie only between children: three children with spacing 10 add 20. The empty check keeps
  // the unsigned size() - 1 from wrapping.
  if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
  return {padding.left + width + padding.right, padding.top + height + padding.bottom};
}

void VerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  Vec2 area = self->size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 needed = PreferredSize() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 align = AlignmentFraction();
  // Spare height is shared out by the alignment: area 300, needed 200 and fraction 0.5 start 50
  // below the top padding. Children that overflow start at the padding.
  float y = padding.top + std::max(0.0f, area.y - needed.y) * align.y;
  for (RectTransform* c : LaidOutChildren()) {
    Vec2 s = c->size();
    if (childControlWidth) s.x = area.x;
    float x = padding.left + (area.x - s.x) * align.x;
    Place(c, {x, y}, s);
    y += s.y + spacing;
  }
}

void VerticalLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  LayoutGroup::AddLayoutInputs(in);
  // SetLayout reads both values, so a change to either must count as a layout change.
  in.Add(spacing);
  in.Add(childControlWidth);
}

}  // namespace engine
