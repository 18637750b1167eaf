#pragma once
// The current pose of a skeleton flattened into filled shapes, so a renderer can draw a skeleton
// without knowing bones, slots or skins.

#include <vector>

#include "engine/anim/Affine2D.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton;

/// One filled convex-or-simple polygon in world (or canvas) space.
struct DrawShape {
  std::vector<Vec2> points;
  Color color;
};

/// Circles are drawn as polygons with this many sides.
constexpr int kCircleSegments = 24;

/// Fills `out` with one shape per visible attachment, in slot draw order (back to front), each
/// point mapped through the bone's world transform and then `toWorld`; colour = slot colour ×
/// attachment colour. Reuses `out`'s storage so a warm caller does not allocate. The bones'
/// world transforms must be current (Skeleton::UpdateWorldTransform).
void BuildDrawShapes(const Skeleton& skeleton, const Affine2D& toWorld, std::vector<DrawShape>& out);

/// The box (lower-left, upper-right) every shape BuildDrawShapes would make lies in, found
/// without making them: polygon corners exactly, circles by the box around the mapped circle.
/// False when there is no shape.
bool DrawShapesBounds(const Skeleton& skeleton, const Affine2D& toWorld, Vec2& lo, Vec2& hi);

}  // namespace engine
