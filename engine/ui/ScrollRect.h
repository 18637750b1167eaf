#pragma once
// ScrollRect: a scroll view. Its content (a child of the viewport) moves under the viewport when
// dragged, and never past its edges; the normalized position is 0 at the left (bottom) end and 1
// at the right (top) end. Scroll bars linked to it show the position and drive it when they move.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class ScrollBar;

class ScrollRect : public Behaviour, public DragHandler, public LayoutController {
  ENGINE_COMPONENT(ScrollRect)

  Ref<RectTransform> content;
  /// The visible window; its own RectTransform when left empty.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Ref<ScrollBar> horizontalScrollbar;
  Ref<ScrollBar> verticalScrollbar;
  UiEvent<Vec2> onValueChanged;

  /// 0..1 along one axis (0 x, 1 y); 0 when the content fits the viewport.
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);

  void OnEnable() override;
  void OnDisable() override;
  void OnDrag(const PointerEventData& e) override;
  int layoutPriority() const override { return kLatePriority; }
  void SetLayout() override;
  void AddLayoutInputs(LayoutInputs& inputs) const override;

 private:
  RectTransform* viewRect() const;
  /// The content's and the viewport's extents in the viewport's space along one axis.
  void Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const;
  void Clamp();
  void UpdateScrollbars();
  int hListener_ = 0, vListener_ = 0;
  bool updatingScrollbars_ = false;
};

}  // namespace engine
