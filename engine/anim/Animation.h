#pragma once
// An animation: timelines that pose bones and slots over time, plus named events.
// Bone values are relative to the setup pose: translate adds, rotate adds degrees, scale
// multiplies. A key's curve says how the value travels to the next key.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Skeleton;

enum class Curve { Linear, Stepped };

struct Vec2Key {
  float time = 0;
  Vec2 value;
  Curve curve = Curve::Linear;
};

struct FloatKey {
  float time = 0;
  float value = 0;
  Curve curve = Curve::Linear;
};

struct ColorKey {
  float time = 0;
  Color value;
  Curve curve = Curve::Linear;
};

/// Attachment changes are always stepped. An empty name hides the slot's attachment.
struct AttachmentKey {
  float time = 0;
  std::string name;
};

struct BoneTimeline {
  int boneIndex = 0;
  std::vector<Vec2Key> translate;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> scale;
};

struct SlotTimeline {
  int slotIndex = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

struct EventKey {
  float time = 0;
  std::string name;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // sorted by time
};

/// Poses `skeleton` as `animation` looks at `time` (seconds from its start, already wrapped or
/// clamped by the caller). Only the bones and slots the animation keys are touched. Keys are
/// sorted by time.
void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time);

}  // namespace engine
