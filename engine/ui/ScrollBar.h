#pragma once
// ScrollBar: a value from 0 to 1 shown by a handle that covers `size` of the track (the handle's
// parent). Dragging the handle or the bar moves the value; a scroll view drives it and follows it.

#include "engine/core/Ref.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class ScrollBarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ScrollBar : public Selectable, public DragHandler, public LayoutController {
  ENGINE_COMPONENT(ScrollBar)

  Ref<RectTransform> handleRect;
  ScrollBarDirection direction = ScrollBarDirection::LeftToRight;
  /// The handle's share of the track, 0 to 1.
  float size = 0.2f;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Sets the value (clamped to 0..1) and calls onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  /// 0 for a horizontal bar, 1 for a vertical one.
  int axis() const;
  bool reversed() const;

  void OnDrag(const PointerEventData& e) override;
  int layoutPriority() const override { return kLatePriority; }
  void SetLayout() override;
  void AddLayoutInputs(LayoutInputs& inputs) const override;

 private:
  float value_ = 0;
};

}  // namespace engine
