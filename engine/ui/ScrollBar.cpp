/*
 * Maps a value from 0 to 1 to the handle's anchors within its parent, the track, and maps drags
 * back to values. SetValue and SetValueWithoutNotify both end in SetLayout, so the handle moves at
 * once without waiting for the layout pass.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int ScrollBar::axis() const {
  return direction == ScrollBarDirection::LeftToRight || direction == ScrollBarDirection::RightToLeft ? 0 : 1;
}

bool ScrollBar::reversed() const {
  // With y up, TopToBottom counts as reversed: value 0 puts the handle at the top.
  return direction == ScrollBarDirection::RightToLeft || direction == ScrollBarDirection::TopToBottom;
}

void ScrollBar::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  if (value_ != old) onValueChanged.Invoke(value_);
}

void ScrollBar::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  SetLayout();
}

void ScrollBar::OnDrag(const PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* handle = handleRect.Get();
  RectTransform* track = handle ? handle->parentRect() : nullptr;
  if (!track) return;
  int a = axis();
  float scale = a == 0 ? track->lossyScale().x : track->lossyScale().y;
  // The room the handle can move, in screen pixels like worldDelta: a track of 200 at size 0.25
  // and scale 2 gives 300, so a 30 pixel drag changes the value by 0.1.
  float travel = (a == 0 ? track->size().x : track->size().y) * (1 - Clamp01(size)) * scale;
  if (travel <= 0) return;
  float delta = (a == 0 ? e.worldDelta.x : e.worldDelta.y) / travel;
  SetValue(value_ + (reversed() ? -delta : delta));
}

void ScrollBar::SetLayout() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  float s = Clamp01(size);
  // Value 0.2 with size 0.5 starts the handle at 0.1, or at 0.4 when reversed.
  float lo = value_ * (1 - s);
  if (reversed()) lo = 1 - s - lo;
  int a = axis();
  Vec2 mn{0, 0}, mx{1, 1};
  (a == 0 ? mn.x : mn.y) = lo;
  (a == 0 ? mx.x : mx.y) = lo + s;
  handle->anchorMin = mn;
  handle->anchorMax = mx;
  handle->sizeDelta = {};
  handle->anchoredPosition = {};
}

void ScrollBar::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(handleRect.Get());
  in.Add(static_cast<int>(direction));
  in.Add(size);
  in.Add(value_);
}

}  // namespace engine
