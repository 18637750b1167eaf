/*
 * Turns draw requests into DrawCall records instead of pixels. Shapes and sprites go through
 * Record, which works out their bounding box, while text fills its slot from the box it was given.
 * Both take slots from Next, and BeginFrame rewinds the slot counter.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <limits>

namespace engine {

void NullRenderer::BeginFrame(Color clear) {
  count_ = 0;
  clear_ = clear;
  hasClip_ = false;
  ++framesBegun_;
}

DrawCall& NullRenderer::Next() {
  // calls_ can be longer than count_ after a busier frame: with 5 slots kept and count_ at 2, this
  // returns index 2 and appends nothing. The reference holds only until a later call grows the
  // vector.
  if (count_ == calls_.size()) calls_.emplace_back();
  return calls_[count_++];
}

void NullRenderer::Record(DrawKind kind, std::string_view label, Color color, std::span<const Vec2> points,
                          int elements, SpriteFill fill) {
  Rect bounds;
  if (!points.empty()) {
    // The limits start reversed so that the first point replaces them all. Points (2, 5) and (6,
    // 1) give x 2, y 1, width 4 and height 4; with no points the default Rect stays.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (Vec2 p : points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    bounds = {minX, minY, maxX - minX, maxY - minY};
  }
  DrawCall& call = Next();
  call.kind = kind;
  call.label.assign(label);
  call.color = color;
  call.bounds = bounds;
  call.elements = elements;
  call.fill = fill;
  call.pixelSize = 0;
}

void NullRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  Record(DrawKind::Polygon, {}, color, points, static_cast<int>(points.size()));
}

void NullRenderer::FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices,
                                 std::span<const Color> /*colors*/, Color color) {
  Record(DrawKind::Triangles, {}, color, vertices, static_cast<int>(indices.size() / 3));
}

void NullRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill) {
  Record(DrawKind::Sprite, sprite.name, tint, quad.corners, 0, fill);
}

void NullRenderer::DrawText(std::string_view text, float pixelSize, Color color, const Rect& box,
                            TextAlign /*align*/, TextFace face) {
  DrawCall& call = Next();
  call.kind = DrawKind::Text;
  call.label.assign(text);
  call.color = color;
  call.bounds = box;
  call.elements = 0;
  call.fill = {};
  call.pixelSize = pixelSize;
  call.face = face;
}

Vec2 NullRenderer::MeasureText(std::string_view text, float pixelSize, TextFace /*face*/) {
  if (text.empty()) return {};
  size_t lines = 1, widest = 0, current = 0;
  // At pixel size 10, "ab", a line break and "cde" measure 30 x 20: the widest line has 3 code
  // points and there are 2 lines.
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points, not bytes
      widest = std::max(widest, ++current);
    }
  }
  return {static_cast<float>(widest) * pixelSize, static_cast<float>(lines) * pixelSize};
}

int NullRenderer::Count(DrawKind kind) const {
  // Stops at count_, because slots beyond it still hold calls from earlier frames.
  return static_cast<int>(std::count_if(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(count_),
                                        [kind](const DrawCall& c) { return c.kind == kind; }));
}

}  // namespace engine
