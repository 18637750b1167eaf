/*
 * Turns a posed skeleton into tinted polygons, or into just the box around them. Both public
 * functions walk the slots through ForEachDrawnSlot, which decides what is visible and composes
 * each slot's transform, so shapes and box agree on what is drawn.
 */
#include "engine/anim/DrawShape.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Outline(const AttachmentData& attachment, const Affine2D& transform, std::vector<Vec2>& points) {
  points.clear();
  if (attachment.kind == AttachmentKind::Polygon) {
    for (Vec2 p : attachment.points) points.push_back(transform.Apply(p));
    return;
  }
  // Corner i sits at i × 360 / 24 degrees, so i = 6 is at 90. The loop stops short of 360, which
  // would repeat the first corner.
  for (int i = 0; i < kCircleSegments; ++i) {
    float degrees = 360.0f * static_cast<float>(i) / kCircleSegments;
    points.push_back(transform.Apply(attachment.center + Rotate({attachment.radius, 0}, degrees)));
  }
}

/// Calls `visit(attachment, transform)` for each slot BuildDrawShapes draws, back to front.
template <class Visit>
void ForEachDrawnSlot(const Skeleton& skeleton, const Affine2D& toWorld, Visit visit) {
  const SkeletonData* data = skeleton.Data();
  if (!data) return;
  const std::vector<Slot>& slots = skeleton.Slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    if (!slot.attachment) continue;
    Color color = Tint(slot.color, slot.attachment->color);
    // Alpha is the product of both colours, so a zero in either one hides the slot.
    if (color.a <= 0) continue;
    // The pose's slots and the data's slots are parallel lists: index i must mean the same slot in
    // both.
    const Bone& bone = skeleton.Bones()[static_cast<size_t>(data->slots[i].bone)];
    visit(*slot.attachment, toWorld * bone.world, color);
  }
}

}  // namespace

bool DrawShapesBounds(const Skeleton& skeleton, const Affine2D& toWorld, Vec2& lo, Vec2& hi) {
  bool any = false;
  auto take = [&](Vec2 a, Vec2 b) {
    // The first box replaces whatever the caller passed in; with nothing drawn, `lo` and `hi` stay
    // untouched.
    lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
    hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
    any = true;
  };
  ForEachDrawnSlot(skeleton, toWorld, [&](const AttachmentData& attachment, const Affine2D& transform, Color) {
    if (attachment.kind == AttachmentKind::Polygon) {
      for (Vec2 p : attachment.points) {
        const Vec2 w = transform.Apply(p);
        take(w, w);
      }
      return;
    }
    // A circle of radius r maps to an ellipse whose box reaches r times each row's length.
    const Vec2 c = transform.Apply(attachment.center);
    // With a = 3, b = 4 and radius 2, the row length is 5 and the box reaches 10 either side in x.
    const Vec2 reach{attachment.radius * std::hypot(transform.a, transform.b),
                     attachment.radius * std::hypot(transform.c, transform.d)};
    take(c - reach, c + reach);
  });
  return any;
}

void BuildDrawShapes(const Skeleton& skeleton, const Affine2D& toWorld, std::vector<DrawShape>& out) {
  size_t count = 0;
  ForEachDrawnSlot(skeleton, toWorld, [&](const AttachmentData& attachment, const Affine2D& transform, Color color) {
    if (count == out.size()) out.emplace_back();
    DrawShape& shape = out[count++];
    Outline(attachment, transform, shape.points);
    shape.color = color;
  });
  // Drops leftovers from a fuller earlier pose: 5 old shapes with 3 drawn now leaves 3.
  out.resize(count);
}

}  // namespace engine
