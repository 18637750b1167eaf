/*
 * Keeps a skeleton's pose consistent: local bone values, the world transforms derived from them,
 * and attachment pointers derived from slot names and the worn skin. Attachment pointers are
 * refreshed as soon as a name or skin changes, while world transforms lag behind local edits until
 * UpdateWorldTransform runs. Bones and slots share their indices with the arrays in the skeleton
 * data.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) return;
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

std::string_view Skeleton::DataName() const { return data_ ? std::string_view(data_->name) : "(none)"; }

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = data_ ? data_->FindSkin(name) : nullptr;
  if (!skin) {
    Log::Errorf("Skin not found: {} (skeleton {})", name, DataName());
    return false;
  }
  SetSkin(*skin);
  return true;
}

void Skeleton::SetSkin(Skin skin) {
  skin_ = std::move(skin);
  // Slots cache pointers found through the previous skin, so each one is looked up again by its
  // stored name.
  ResolveAll();
}

bool Skeleton::ComposeSkin(std::string_view composedName, std::span<const std::string> parts) {
  // The new skin is built aside, so an unknown part returns before the worn skin is touched.
  Skin composed{std::string(composedName)};
  for (const std::string& part : parts) {
    const Skin* skin = data_ ? data_->FindSkin(part) : nullptr;
    if (!skin) {
      Log::Errorf("Skin not found: {} (skeleton {}, composing {})", part, DataName(), composedName);
      return false;
    }
    composed.AddSkin(*skin);
  }
  SetSkin(std::move(composed));
  return true;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  if (!data_) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& setup = data_->bones[i];
    bones_[i].position = setup.position;
    bones_[i].rotation = setup.rotation;
    bones_[i].scale = setup.scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  if (!data_) return;
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots[i].color;
    SetAttachment(static_cast<int>(i), data_->slots[i].attachment);
  }
}

void Skeleton::SetAttachment(int slotIndex, std::string_view name) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return;
  Slot& slot = slots_[static_cast<size_t>(slotIndex)];
  // The name is stored even when it resolves to nothing, so a skin worn later that has it makes
  // the attachment appear. Comparing first avoids rewriting the string when an animation sets the
  // same name every frame.
  if (slot.attachmentName != name) slot.attachmentName = name;
  slot.attachment = Resolve(slotIndex, name);
}

const AttachmentData* Skeleton::Resolve(int slotIndex, std::string_view name) const {
  if (name.empty() || !data_) return nullptr;
  if (skin_)
    if (const AttachmentData* a = skin_->GetAttachment(slotIndex, name)) return a;
  // The fallback works per attachment: a worn skin needs to hold only what differs from the
  // default one.
  const Skin* fallback = data_->DefaultSkin();
  return fallback ? fallback->GetAttachment(slotIndex, name) : nullptr;
}

void Skeleton::ResolveAll() {
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i].attachment = Resolve(static_cast<int>(i), slots_[i].attachmentName);
}

// One forward pass is enough only if every parent comes before its children in the data; otherwise
// a child would use its parent's old transform. For example, a parent at (10, 0) rotated 90
// degrees puts a child with local position (5, 0) at (10, 5).
void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    Affine2D local = Affine2D::FromTRS(bone.position, bone.rotation, bone.scale);
    int parent = data_->bones[i].parent;
    bone.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
  }
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_ ? data_->FindBone(name) : -1;
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_ ? data_->FindSlot(name) : -1;
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

}  // namespace engine
