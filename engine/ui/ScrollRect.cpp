/*
 * Scrolls by moving the content's anchoredPosition, whether the request comes from a drag, a
 * scroll bar or a caller. Each path measures content and view through Extents in the viewport's
 * space, and a changed normalized position refreshes the bars before listeners hear of it. The
 * layout pass also clamps the content and refreshes the bars, but does not invoke this view's own
 * onValueChanged. Extents and Clamp dereference the content unchecked, so their callers test it
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"

namespace engine {

namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Edits a copy and assigns it whole, because RectField's parts are read-only and its assignment is
// what notes a hierarchy change.
void MoveAlong(RectField& field, int axis, float by) {
  Vec2 v = field;
  Along(v, axis) += by;
  field = v;
}
float Along(const Rect& r, int axis, bool size) { return axis == 0 ? (size ? r.width : r.x) : (size ? r.height : r.y); }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(transform());
}

// The content is a direct child of the viewport: its pivot sits at its anchor reference plus its
// anchored position in the viewport's space.
void ScrollRect::Extents(int axis, float& contentMin, float& contentSize, float& viewMin, float& viewSize) const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  Rect vr = v->rect();
  viewMin = Along(vr, axis, false);
  viewSize = Along(vr, axis, true);
  Rect cr = c->rect();
  Vec2 pivotAt = c->AnchorReference() + c->anchoredPosition;
  contentMin = Along(pivotAt, axis) + Along(cr, axis, false);
  contentSize = Along(cr, axis, true);
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content || !viewRect()) return 0;
  float cMin, cSize, vMin, vSize;
  Extents(axis, cMin, cSize, vMin, vSize);
  if (cSize <= vSize) return 0;
  // With the view starting at 0 and 200 long, a content 500 long starting at -150 gives 150 / 300
  // = 0.5. The early return above keeps the divisor positive.
  return Clamp01((vMin - cMin) / (cSize - vSize));
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c || !viewRect()) return;
  float cMin, cSize, vMin, vSize;
  Extents(axis, cMin, cSize, vMin, vSize);
  float wantedMin = vMin - Clamp01(value) * std::max(0.0f, cSize - vSize);
  float before = NormalizedPosition(axis);
  MoveAlong(c->anchoredPosition, axis, wantedMin - cMin);
  // Compares clamped positions, so a request that leaves the position as it was stays silent.
  if (NormalizedPosition(axis) != before) {
    UpdateScrollbars();
    onValueChanged.Invoke({NormalizedPosition(0), NormalizedPosition(1)});
  }
}

void ScrollRect::OnEnable() {
  if (ScrollBar* h = horizontalScrollbar.Get())
    hListener_ = h->onValueChanged.AddListener([this](float v) {
      if (!updatingScrollbars_) SetNormalizedPosition(0, v);
    });
  if (ScrollBar* v = verticalScrollbar.Get())
    vListener_ = v->onValueChanged.AddListener([this](float x) {
      if (!updatingScrollbars_) SetNormalizedPosition(1, x);
    });
}

void ScrollRect::OnDisable() {
  if (ScrollBar* h = horizontalScrollbar.Get()) h->onValueChanged.RemoveListener(hListener_);
  if (ScrollBar* v = verticalScrollbar.Get()) v->onValueChanged.RemoveListener(vListener_);
  hListener_ = vListener_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  Vec3 scale = v->lossyScale();
  Vec2 before{NormalizedPosition(0), NormalizedPosition(1)};
  // worldDelta is in screen pixels and anchoredPosition in canvas units: 30 pixels at a scale of
  // 1.5 move the content by 20. A zero scale skips the axis to avoid the division.
  if (horizontal && scale.x != 0) c->anchoredPosition.SetX(c->anchoredPosition.x + e.worldDelta.x / scale.x);
  if (vertical && scale.y != 0) c->anchoredPosition.SetY(c->anchoredPosition.y + e.worldDelta.y / scale.y);
  Clamp();
  Vec2 after{NormalizedPosition(0), NormalizedPosition(1)};
  if (!(after == before)) {
    UpdateScrollbars();
    onValueChanged.Invoke(after);
  }
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  for (int axis = 0; axis < 2; ++axis) {
    float cMin, cSize, vMin, vSize;
    // For a view from 0 to 200 and a content of 500, the start may lie between -300 and 0.
    // Measured afresh on each axis, after any earlier move.
    Extents(axis, cMin, cSize, vMin, vSize);
    // A larger content keeps the view covered; a smaller one rests where its pivot puts it (a
    // list pivoted at its top stays at the top of the view).
    float clamped = cSize > vSize ? std::clamp(cMin, vMin + vSize - cSize, vMin)
                                  : vMin + (vSize - cSize) * (axis == 0 ? c->pivot.x : c->pivot.y);
    MoveAlong(c->anchoredPosition, axis, clamped - cMin);
  }
}

void ScrollRect::UpdateScrollbars() {
  // SetValue below fires the bar's onValueChanged, which this view listens to; the flag stops that
  // echo from moving the content again.
  updatingScrollbars_ = true;
  for (int axis = 0; axis < 2; ++axis) {
    ScrollBar* bar = axis == 0 ? horizontalScrollbar.Get() : verticalScrollbar.Get();
    if (!bar) continue;
    float cMin, cSize, vMin, vSize;
    Extents(axis, cMin, cSize, vMin, vSize);
    // A view of 200 over a content of 500 gives a handle of 0.4; an empty content fills the track.
    bar->size = cSize > 0 ? Clamp01(vSize / cSize) : 1;
    bar->SetValue(NormalizedPosition(axis));
  }
  updatingScrollbars_ = false;
}

void ScrollRect::SetLayout() {
  if (!content || !viewRect()) return;
  Clamp();
  UpdateScrollbars();
}

// Positions and sizes are left out because RectField notes their changes itself; these plain
// settings are compared afresh to tell whether a resting layout still holds.
void ScrollRect::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(content.Get());
  in.Add(viewport.Get());
  in.Add(horizontal);
  in.Add(vertical);
  in.Add(horizontalScrollbar.Get());
  in.Add(verticalScrollbar.Get());
}

}  // namespace engine
