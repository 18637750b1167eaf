#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
/// Stands in for a missing sprite: one white square, tinted by the image's colour.
const Sprite& PlainSprite() {
  static const Sprite plain = [] {
    Sprite s;
    s.name = "ui_plain";
    s.size = {1, 1};
    s.shapes.push_back({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Color{1, 1, 1, 1}});
    return s;
  }();
  return plain;
}
}  // namespace

Vec2 Image::NativeSize() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return sprite->size * (kReferencePixelsPerUnit / sprite->pixelsPerUnit);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  Vec2 native = NativeSize();
  rt->SetSizeWithCurrentAnchors(0, native.x);
  rt->SetSizeWithCurrentAnchors(1, native.y);
}

Rect Image::DrawnRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  Vec2 native = NativeSize();
  if (!preserveAspect || type != ImageType::Simple || native.x <= 0 || native.y <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  float scale = std::min(r.width / native.x, r.height / native.y);
  Vec2 fit = native * scale;
  return {r.x + (r.width - fit.x) / 2, r.y + (r.height - fit.y) / 2, fit.x, fit.y};
}

void Image::Draw(Renderer& renderer, const UiDrawContext& ctx) {
  SpriteFill fill;
  if (type == ImageType::Filled) {
    fill.method = fillMethod;
    fill.amount = Clamp01(fillAmount);
    fill.origin = fillOrigin;
    fill.clockwise = fillClockwise;
    if (fill.amount <= 0) return;
  }
  renderer.DrawSprite(sprite ? *sprite : PlainSprite(), TargetQuad(DrawnRect(), ctx), drawColor(), fill);
}

}  // namespace engine
