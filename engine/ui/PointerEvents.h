#pragma once
// Pointer events of the UI: what a component implements to hear the pointer, and what it is told.
// The UI routes one pointer (Input's) to the topmost raycast-target graphic under it and then to
// the nearest component on that graphic's object or an ancestor that implements the interface
// and is enabled and active.
//
//   press      OnPointerDown on the click handler under the pointer
//   release    OnPointerUp on that handler; OnPointerClick too when the release is over the same
//              handler and no drag took the press away
//   drag       once the pointer moves kDragThreshold pixels while held, the nearest drag handler
//              above the press point gets OnBeginDrag, OnDrag every move and OnEndDrag at the
//              release; if it is not the click handler, the click handler's press is cancelled
//              (OnPointerUp, no click), as a list scrolled by a drag starting on a row's button.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vec2 position;       ///< the pointer on the screen, pixels, y down (as Input reports it)
  Vec2 worldPosition;  ///< the pointer in UI world space: screen pixels, y up
  Vec2 pressWorldPosition;
  Vec2 worldDelta;            ///< movement since the last event of this press, UI world space
  GameObject* hit = nullptr;  ///< the object of the topmost graphic under the pointer
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
