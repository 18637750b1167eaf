#pragma once
// UiTweens: tweens of UI values, on top of Tweens::To with the component as the target, so they
// die with it and Tweens::Kill(component) stops them. Position and size tweens target the
// RectTransform (the same target as the core scale tweens of that transform, so a pulse and a
// slide stop together); colour, fade and fill tweens target the graphic. Everything else of a
// tween (ease, loops, unscaled update, OnComplete) is set on the returned Tween.
//
//   UiTweens::AnchorPosX(figure, 780, 2).SetEase(Ease::Linear).OnComplete([&] { ... });

#include "engine/core/Tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

struct UiTweens {
  static Tween& AnchorPos(RectTransform* rect, Vec2 to, float duration);
  static Tween& AnchorPosX(RectTransform* rect, float x, float duration);
  static Tween& AnchorPosY(RectTransform* rect, float y, float duration);
  static Tween& SizeDelta(RectTransform* rect, Vec2 to, float duration);
  /// The alpha of an Image's or a Text's colour.
  static Tween& Fade(Graphic* graphic, float alpha, float duration);
  static Tween& ColorTo(Graphic* graphic, Color to, float duration);
  static Tween& FillAmount(Image* image, float to, float duration);
};

}  // namespace engine
