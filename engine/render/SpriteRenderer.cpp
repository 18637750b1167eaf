/*
 * Turns a sprite's set or native size, pivot and flips into four world corners, which DrawWorld
 * passes to the canvas with the tint. Nothing is cached, so a change to the sprite or transform
 * shows at the next call. WorldBounds works from the same size and pivot, so its box and the
 * corners must change together.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
  if (hasSize_) return size_;
  return sprite ? sprite->worldSize() : Vec2{};
}

Vec2 SpriteRenderer::boundsSize() const {
  const Vec2 s = size();
  const Vec3 scale = transform()->lossyScale();
  return {std::fabs(s.x * scale.x), std::fabs(s.y * scale.y)};
}

void SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
  const Vec2 s = size();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // A 2 x 4 size with pivot (0.5, 0) spans x -1..1 and y 0..4. Flips swap edges within that span,
  // so the picture mirrors in place, not about the pivot.
  float left = -pivot.x * s.x, right = left + s.x;
  float bottom = -pivot.y * s.y, top = bottom + s.y;
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  const Transform* t = transform();
  for (int i = 0; i < 4; ++i) out[i] = t->TransformPoint(local[i]).xy();
}

bool SpriteRenderer::WorldBounds(Vec2& lo, Vec2& hi) const {
  // The box of the drawn corners; flips only swap them.
  const Vec2 s = size();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  const Vec2 localLo{-pivot.x * s.x, -pivot.y * s.y};
  transform()->WorldBox(localLo, localLo + s, lo, hi);
  return true;
}

void SpriteRenderer::DrawWorld(WorldCanvas& canvas) {
  if (!sprite) return;
  Vec2 corners[4];
  WorldCorners(corners);
  canvas.DrawSprite(*sprite, corners, color);
}

}  // namespace engine
