/*
 * Supplies what concrete groups share: choosing the children, turning the alignment into fractions
 * and converting top-left, y-down positions into anchored ones.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children())
    if (auto* rt = RectTransform::Of(c); rt && rt->gameObject()->activeSelf()) out.push_back(rt);
  return out;
}

void LayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(padding.left);
  in.Add(padding.right);
  in.Add(padding.top);
  in.Add(padding.bottom);
  in.Add(static_cast<int>(childAlignment));
}

Vec2 LayoutGroup::AlignmentFraction() const {
  // Relies on TextAlign running in rows of three: value 5 is column 2, row 1, giving {1, 0.5}.
  int a = static_cast<int>(childAlignment);
  constexpr float kSteps[3] = {0, 0.5f, 1};
  return {kSteps[a % 3], kSteps[a / 3]};
}

void LayoutGroup::Place(RectTransform* child, Vec2 topLeft, Vec2 size) const {
  child->anchorMin = child->anchorMax = {0, 1};
  child->sizeDelta = size;
  // Anchored y points up, hence the minus signs: topLeft (10, 20), size 100 x 40 and a centred
  // pivot give (60, -40).
  child->anchoredPosition = {topLeft.x + child->pivot.x * size.x, -topLeft.y - (1 - child->pivot.y) * size.y};
}

}  // namespace engine
