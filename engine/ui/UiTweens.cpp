/*
 * Each tween here is a getter and a setter over a raw component pointer, handed to Tweens::To and
 * then bound to that component with SetTarget. The binding matters because the lambdas dereference
 * the pointer without a check, so it must be non-null and outlive the tween.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Carries the pair through a Vec3 tween, and xy() drops z on each write. `field` must be a member
// of `rect`, since only `rect` is the target that ends the tween.
Tween& Vec2Tween(RectTransform* rect, RectField* field, Vec2 to, float duration) {
  return Tweens::To([field] { return Vec3{field->value()}; }, [field](Vec3 v) { *field = v.xy(); }, Vec3{to}, duration)
      .SetTarget(rect);
}
}  // namespace

Tween& UiTweens::AnchorPos(RectTransform* rect, Vec2 to, float duration) {
  return Vec2Tween(rect, &rect->anchoredPosition, to, duration);
}

// Writes x through SetX rather than assigning the whole position, so it can run beside an
// AnchorPosY tween.
Tween& UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
  return Tweens::To([rect] { return rect->anchoredPosition.x; }, [rect](float v) { rect->anchoredPosition.SetX(v); }, x,
                    duration)
      .SetTarget(rect);
}

Tween& UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
  return Tweens::To([rect] { return rect->anchoredPosition.y; }, [rect](float v) { rect->anchoredPosition.SetY(v); }, y,
                    duration)
      .SetTarget(rect);
}

Tween& UiTweens::SizeDelta(RectTransform* rect, Vec2 to, float duration) {
  return Vec2Tween(rect, &rect->sizeDelta, to, duration);
}

Tween& UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
  return Tweens::To([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, alpha,
                    duration)
      .SetTarget(graphic);
}

// Writes alpha along with the colour, so a Fade running on the same graphic competes for color.a.
Tween& UiTweens::ColorTo(Graphic* graphic, Color to, float duration) {
  return Tweens::To([graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, to, duration)
      .SetTarget(graphic);
}

// `to` is passed on unclamped.
Tween& UiTweens::FillAmount(Image* image, float to, float duration) {
  return Tweens::To([image] { return image->fillAmount; }, [image](float f) { image->fillAmount = f; }, to, duration)
      .SetTarget(image);
}

}  // namespace engine
