/*
 * Flattens a posed skeleton into coloured polygons, walking the slots in order and placing each
 * attachment through its bone and then the caller's transform. Shapes left in the output by an
 * earlier call are overwritten in place, keeping their point buffers.
 */
#include "engine/anim/DrawShape.h"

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
  for (int i = 0; i < kCircleSegments; ++i) {
    float degrees = 360.0f * static_cast<float>(i) / kCircleSegments;
    // The offset is transformed along with the centre, so an unevenly scaled bone turns the circle
    // into an ellipse.
    points.push_back(transform.Apply(attachment.center + Rotate({attachment.radius, 0}, degrees)));
  }
}

}  // namespace

void BuildDrawShapes(const Skeleton& skeleton, const Affine2D& toWorld, std::vector<DrawShape>& out) {
  const SkeletonData* data = skeleton.Data();
  size_t count = 0;
  if (data) {
    const std::vector<Slot>& slots = skeleton.Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
      const Slot& slot = slots[i];
      if (!slot.attachment) continue;
      Color color = Tint(slot.color, slot.attachment->color);
      // Fully transparent slots are skipped before a shape is claimed, so `count` covers visible
      // ones only.
      if (color.a <= 0) continue;
      if (count == out.size()) out.emplace_back();
      DrawShape& shape = out[count++];
      const Bone& bone = skeleton.Bones()[static_cast<size_t>(data->slots[i].bone)];
      Outline(*slot.attachment, toWorld * bone.world, shape.points);
      shape.color = color;
    }
  }
  // Drops shapes left over from a call that had more to show; with null data this empties the
  // list.
  out.resize(count);
}

}  // namespace engine
