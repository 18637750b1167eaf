#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Draw(Renderer& renderer, const UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (text.empty() || !rt) return;
  Quad q = TargetQuad(rt->rect(), ctx);
  float x0 = q.corners[0].x, x1 = q.corners[0].x, y0 = q.corners[0].y, y1 = q.corners[0].y;
  for (const Vec2& c : q.corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const float pixelsPerUnit = std::fabs(rt->lossyScale().y) * ctx.pixelsPerScreenPixel.y;
  float pixelSize = static_cast<float>(fontSize) * pixelsPerUnit;
  if (pixelSize <= 0) return;
  if (resizeTextForBestFit) {
    // Text widths grow in proportion to the font size, so one measure gives the fitting size.
    const float width = renderer.MeasureText(text, pixelSize, face).x;
    if (width > x1 - x0)
      pixelSize = std::max(pixelSize * (x1 - x0) / width, static_cast<float>(resizeTextMinSize) * pixelsPerUnit);
  }
  const Rect box{x0, y0, x1 - x0, y1 - y0};
  const Color color = drawColor();
  if (outlineWidth > 0) {
    // The rim: the text drawn in the outline colour around its place, in eight directions.
    const float rim = outlineWidth * pixelsPerUnit;
    Color rimColor = outlineColor;
    rimColor.a *= color.a;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx != 0 || dy != 0)
          renderer.DrawText(text, pixelSize, rimColor, Rect{box.x + dx * rim, box.y + dy * rim, box.width, box.height},
                            alignment, face);
  }
  renderer.DrawText(text, pixelSize, color, box, alignment, face);
}

}  // namespace engine
