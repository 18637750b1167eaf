/*
 * Derives a UI rectangle from its parent's and keeps the anchored and inherited local positions in
 * step. Sizes and anchor references are computed on demand by climbing the parentRect chain, with
 * no cached result. The world corner and centre queries call Resolve, which syncs ancestors before
 * the element, while ContainsWorldPoint works from the positions as they stand.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Vec2 RectTransform::size() const {
  const RectTransform* p = parentRect();
  Vec2 parentSize = p ? p->size() : Vec2{};
  // In a parent 400 wide, anchors 0 to 1 with a sizeDelta of -20 give 380.
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* p = parentRect();
  Vec2 parentSize = p ? p->size() : Vec2{};
  if (axis == 0)
    sizeDelta.SetX(size - parentSize.x * (anchorMax.x - anchorMin.x));
  else
    sizeDelta.SetY(size - parentSize.y * (anchorMax.y - anchorMin.y));
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
  // Must come first, as the next line reads the new sizeDelta: x offsets 10 and 110 with pivot 0.5
  // give 100, then a position of 60.
  sizeDelta = hi - lo;
  anchoredPosition = {lo.x + sizeDelta.x * pivot.x, lo.y + sizeDelta.y * pivot.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  return {pr.x + Lerp(anchorMin.x, anchorMax.x, pivot.x) * pr.width,
          pr.y + Lerp(anchorMin.y, anchorMax.y, pivot.y) * pr.height};
}

void RectTransform::SyncLocalPosition() {
  Vec2 ref = AnchorReference();
  Vec2 local{localPosition().x, localPosition().y};
  // A local position differing from the one last stored here was written directly, so it overrides
  // anchoredPosition, even if that changed too. On the first sync there is nothing to compare with
  // and anchoredPosition wins.
  if (synced_ && !(local == syncedLocal_)) anchoredPosition = local - ref;
  Vec2 placed = ref + anchoredPosition;
  SetLocalPosition({placed.x, placed.y, localPosition().z});
  syncedLocal_ = placed;
  synced_ = true;
}

void RectTransform::Resolve() {
  if (RectTransform* p = parentRect()) p->Resolve();
  SyncLocalPosition();
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() {
  Resolve();
  Rect r = rect();
  float x1 = r.x + r.width, y1 = r.y + r.height;
  return {TransformPoint(Vec3{r.x, r.y}).xy(), TransformPoint(Vec3{r.x, y1}).xy(), TransformPoint(Vec3{x1, y1}).xy(),
          TransformPoint(Vec3{x1, r.y}).xy()};
}

Vec2 RectTransform::WorldCenter() {
  Resolve();
  Rect r = rect();
  return TransformPoint(Vec3{r.x + r.width / 2, r.y + r.height / 2}).xy();
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  Vec3 s = lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return rect().Contains(InverseTransformPoint(Vec3{world}).xy());
}

}  // namespace engine
