#pragma once
// Graphic: the base of everything the canvas draws (Image, Text). Its RectTransform is its shape
// for drawing and for the pointer: a graphic with raycastTarget set stops the pointer there, even
// when fully transparent (an invisible blocker), and is what the press is routed from.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasDrawable.h"

namespace engine {

class RectTransform;

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  /// A colour multiplied in at draw time by the widget that owns this graphic (a button's press
  /// tint), so that tweens of `color` and the tint never overwrite each other.
  Color tint{1, 1, 1, 1};

  RectTransform* rectTransform() const;
  /// The colour the graphic is drawn with.
  Color drawColor() const { return Multiply(color, tint); }
  /// Sets the alpha of `color` (fades).
  void SetAlpha(float alpha) { color.a = alpha; }

  /// Draws the graphic; its RectTransform has been resolved for this frame.
  virtual void Draw(Renderer& renderer, const UiDrawContext& ctx) = 0;

 protected:
  /// The RectTransform's corners as a render quad (top-left, top-right, bottom-right,
  /// bottom-left) for the given local rectangle.
  Quad TargetQuad(const Rect& local, const UiDrawContext& ctx) const;
};

}  // namespace engine
