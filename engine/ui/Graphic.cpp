/*
 * Builds render quads from local rectangles, passing each corner through the transform and then
 * ctx.ToTarget, so rotation and scale reach the drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Quad Graphic::TargetQuad(const Rect& r, const UiDrawContext& ctx) const {
  const Transform* t = transform();
  float x1 = r.x + r.width, y1 = r.y + r.height;
  auto at = [&](float x, float y) { return ctx.ToTarget(t->TransformPoint(Vec3{x, y}).xy()); };
  // Local y points up, making y1 the top.
  return {{at(r.x, y1), at(x1, y1), at(x1, r.y), at(r.x, r.y)}};
}

}  // namespace engine
