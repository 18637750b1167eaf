#pragma once
// ContentSizeFitter: sizes its RectTransform to what the layout group on the same object needs,
// so a scroll view's content grows with its rows.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Behaviour, public LayoutController {
  ENGINE_COMPONENT(ContentSizeFitter)

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  int layoutPriority() const override { return kFitPriority; }
  void SetLayout() override;
  void AddLayoutInputs(LayoutInputs& inputs) const override;
};

}  // namespace engine
