#pragma once
// A 2D affine transform (2x2 linear part plus translation): the world transform of a bone, and
// the placement of a whole skeleton in the world or on the canvas.

#include "engine/core/Math.h"

namespace engine {

struct Affine2D {
  // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Translate, then rotate (degrees, counter-clockwise), then scale: the usual local transform.
  static Affine2D FromTRS(Vec2 position, float degrees, Vec2 scale) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }

  /// This transform applied after `inner` (this * inner).
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,        c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 Translation() const { return {tx, ty}; }
};

}  // namespace engine
