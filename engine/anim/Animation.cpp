/*
 * Poses a skeleton by overwriting local bone values, slot colours and attachments with what the
 * timelines hold at one moment. Bone samples are combined with the setup pose rather than the
 * current one, so applying the same time twice does not accumulate. World transforms are not
 * touched, so Skeleton::UpdateWorldTransform has to run afterwards before the pose is drawn.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

/// The value of a keyed track at `time`: held before the first key and after the last, stepped
/// or interpolated in between. `keys` is not empty.
template <class Key>
auto Sample(const std::vector<Key>& keys, float time) {
  // Finds the first key strictly later than `time`, so a time exactly on a key takes that key's
  // value. With linear keys 0 at 0 s and 10 at 2 s, sampling at 0.5 s gives t = 0.25 and the value
  // 2.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().value;
  auto current = next - 1;
  if (next == keys.end() || current->curve == Curve::Stepped) return current->value;
  float span = next->time - current->time;
  float t = span > 0 ? (time - current->time) / span : 1.0f;
  return Mix(current->value, next->value, t);
}

}  // namespace

void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time) {
  const SkeletonData* data = skeleton.Data();
  if (!data) return;
  std::vector<Bone>& bones = skeleton.Bones();
  for (const BoneTimeline& timeline : animation.bones) {
    const BoneData& setup = data->bones[static_cast<size_t>(timeline.boneIndex)];
    Bone& bone = bones[static_cast<size_t>(timeline.boneIndex)];
    if (!timeline.translate.empty()) bone.position = setup.position + Sample(timeline.translate, time);
    if (!timeline.rotate.empty()) bone.rotation = setup.rotation + Sample(timeline.rotate, time);
    if (!timeline.scale.empty()) {
      Vec2 s = Sample(timeline.scale, time);
      bone.scale = {setup.scale.x * s.x, setup.scale.y * s.y};
    }
  }
  std::vector<Slot>& slots = skeleton.Slots();
  for (const SlotTimeline& timeline : animation.slots) {
    if (!timeline.color.empty()) slots[static_cast<size_t>(timeline.slotIndex)].color = Sample(timeline.color, time);
    // Before the first attachment key the slot keeps what it already shows, unlike sampled tracks,
    // which hold their first key backwards. Returning early here also guarantees that `next - 1`
    // below is a real key.
    if (timeline.attachment.empty() || time < timeline.attachment.front().time) continue;
    auto next = std::upper_bound(timeline.attachment.begin(), timeline.attachment.end(), time,
                                 [](float t, const AttachmentKey& k) { return t < k.time; });
    skeleton.SetAttachment(timeline.slotIndex, (next - 1)->name);
  }
}

}  // namespace engine
