#pragma once
// VerticalLayoutGroup: stacks the active children from the top, `spacing` apart. With
// childControlWidth every child spans the padded width; otherwise each keeps its width and is
// aligned by childAlignment.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)

  float spacing = 0;
  bool childControlWidth = false;

  Vec2 PreferredSize() const override;
  void SetLayout() override;
  void AddLayoutInputs(LayoutInputs& inputs) const override;
};

}  // namespace engine
