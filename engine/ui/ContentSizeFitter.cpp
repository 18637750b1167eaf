/*
 * Copies the preferred size of the layout group on the same object into the RectTransform.
 * kFitPriority puts this before the group's own SetLayout, so the children are then arranged
 * inside the new size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
  auto* rt = RectTransform::Of(transform());
  const LayoutGroup* group = GetComponent<LayoutGroup>();
  if (!rt || !group) return;
  Vec2 preferred = group->PreferredSize();
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, preferred.y);
}

void ContentSizeFitter::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(static_cast<int>(horizontalFit));
  in.Add(static_cast<int>(verticalFit));
  // The group's address counts too: gaining or losing one changes the layout.
  in.Add(GetComponent<LayoutGroup>());
}

}  // namespace engine
