#pragma once
// Shared, read-only skeleton data as loaded from content/skeletons: bones, slots, skins and
// animations. Many Skeleton instances (every coin on the road) share one SkeletonData.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AttachmentData.h"
#include "engine/anim/Skin.h"
#include "engine/core/Math.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

/// Slots are listed in draw order: the first is drawn first (furthest back).
struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  std::string attachment;  // shown in the setup pose; empty for none
};

struct SkeletonData {
  SkeletonData() = default;
  // Skins point into `attachments`; a copy would point into the original.
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  std::vector<Animation> animations;
  // Every attachment of every skin; a deque so the skins' pointers stay valid while loading.
  std::deque<AttachmentData> attachments;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  /// The skin named "default": attachments every other skin falls back to.
  const Skin* DefaultSkin() const { return FindSkin(kDefaultSkinName); }

  static constexpr std::string_view kDefaultSkinName = "default";
};

}  // namespace engine
