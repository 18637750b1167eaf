#pragma once
// Canvas: the root of a UI tree, drawn over the world in screen space. Put it on a root object
// created with a RectTransform; the UI sizes and places that RectTransform over the whole screen
// (through the CanvasScaler on the same object, if any). Canvases with a higher sortingOrder are
// drawn later and get the pointer first; among equal orders the one enabled last is on top.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas)

  int sortingOrder = 0;

  /// Screen pixels per canvas unit (from the CanvasScaler; 1 without one).
  float scaleFactor() const { return scaleFactor_; }
  /// The canvas's size in canvas units.
  Vec2 size() const;
  RectTransform* rectTransform() const;

  /// Fits the root RectTransform to the screen (done by the UI before input and drawing).
  void FitToScreen();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1;
  long long enableSerial_ = 0;  ///< ties in sortingOrder: the one enabled last is on top
  LayoutInputs laidOut_;        ///< what the last layout came to rest on; empty: lay out again
};

}  // namespace engine
