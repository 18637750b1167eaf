#pragma once
// One posed instance of a SkeletonData: the bones' local values and world transforms, the
// slots' colours and attachments, and the skin being worn.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2D.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Skin.h"

namespace engine {

struct Bone {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Affine2D world;  // skeleton space; valid after UpdateWorldTransform
};

struct Slot {
  Color color;
  std::string attachmentName;                  // empty: shows nothing
  const AttachmentData* attachment = nullptr;  // resolved through the worn skin, then "default"
};

class Skeleton {
 public:
  /// `data` may be null: the skeleton then has no bones and draws nothing.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData* Data() const { return data_.get(); }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

  /// Wears the data's skin `name`. An unknown name logs an error and changes nothing.
  bool SetSkin(std::string_view name);
  /// Wears `skin` (typically composed with Skin::AddSkin from the data's skins).
  void SetSkin(Skin skin);
  /// Makes a skin called `composedName` from the data's skins `parts`, later parts overriding
  /// earlier ones, and wears it. If any part is unknown it logs an error and changes nothing.
  bool ComposeSkin(std::string_view composedName, std::span<const std::string> parts);
  /// The skin worn, or null before any was set.
  const Skin* CurrentSkin() const { return skin_ ? &*skin_ : nullptr; }

  /// Bones and slots back to the setup pose.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  /// Shows the attachment called `name` (empty for none) in slot `slotIndex`.
  void SetAttachment(int slotIndex, std::string_view name);

  /// Recomputes every bone's world transform from the local values, parents first.
  void UpdateWorldTransform();

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  /// The bone or slot called `name`, or null.
  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);

 private:
  const AttachmentData* Resolve(int slotIndex, std::string_view name) const;
  void ResolveAll();
  std::string_view DataName() const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::optional<Skin> skin_;
};

}  // namespace engine
