/*
 * Draws a sprite over the rectangle that DrawnRect picks from the RectTransform and the sprite's
 * native size. Draw takes one of two paths: a single quad, with the fill settings if the image is
 * filled, or, for a simple image with a texture offset, the clipped tiles of DrawOffset.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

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
  // A sprite 200 pixels wide at 200 pixels per unit measures 100 canvas units.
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
  if (!preserveAspect || type != ImageType::Simple || native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  // The smaller ratio fits both axes: a native 100 x 50 in a 200 x 200 rectangle scales by min(2,
  // 4) = 2 to 200 x 100, with 50 left above and below.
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
  const Sprite& s = sprite ? *sprite : PlainSprite();
  // Whole turns look the same, so only the fraction is kept: 1.25 becomes 0.25 and -0.25 becomes
  // 0.75.
  Vec2 offset{textureOffset.x - std::floor(textureOffset.x), textureOffset.y - std::floor(textureOffset.y)};
  if (type == ImageType::Simple && !(offset == Vec2{})) {
    DrawOffset(renderer, ctx, s, DrawnRect(), offset);
    return;
  }
  renderer.DrawSprite(s, TargetQuad(DrawnRect(), ctx), drawColor(), fill);
}

void Image::DrawOffset(Renderer& renderer, const UiDrawContext& ctx, const Sprite& s, Rect r, Vec2 offset) {
  // The clip is the upright box around the four corners, which for a rotated image is larger than
  // the image itself.
  Quad whole = TargetQuad(r, ctx);
  Vec2 lo = whole.corners[0], hi = whole.corners[0];
  for (Vec2 c : whole.corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Narrowed to the clip already in force, so tiles stay inside an enclosing mask; boxes that
  // don't meet give size 0, not a negative one.
  if (const Rect* outer = ctx.clip) {
    float x0 = std::max(box.x, outer->x), y0 = std::max(box.y, outer->y);
    float x1 = std::min(box.x + box.width, outer->x + outer->width);
    float y1 = std::min(box.y + box.height, outer->y + outer->height);
    box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  renderer.SetClip(box);
  // The picture shifted by the offset, plus the copies that wrap in behind it on each axis.
  int columns = offset.x > 0 ? 2 : 1, rows = offset.y > 0 ? 2 : 1;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      // With offset 0.25 and width 100 the tiles start at -25 and 75 from r.x, together covering 0
      // to 100.
      Rect tile{r.x + (static_cast<float>(i) - offset.x) * r.width, r.y + (static_cast<float>(j) - offset.y) * r.height,
                r.width, r.height};
      renderer.DrawSprite(s, TargetQuad(tile, ctx), drawColor());
    }
  ctx.RestoreClip(renderer);
}

}  // namespace engine
