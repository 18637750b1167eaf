#pragma once
// A skin: a named set of attachments, each filed under (slot, attachment name). A slot names the
// attachment it shows; the skin being worn decides what that name looks like. Skins can be
// composed: AddSkin copies another skin's entries over this one's, so later skins win.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AttachmentData.h"

namespace engine {

class Skin {
 public:
  Skin() = default;
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  /// Files `attachment` under (slot, name), replacing what was there. The attachment must outlive
  /// the skin: it belongs to the SkeletonData the skin was made from.
  void SetAttachment(int slotIndex, std::string_view name, const AttachmentData* attachment);
  /// The attachment filed under (slot, name), or null.
  const AttachmentData* GetAttachment(int slotIndex, std::string_view name) const;
  /// Copies every entry of `other` into this skin; entries of `other` override equal keys.
  void AddSkin(const Skin& other);

  struct Entry {
    int slotIndex;
    std::string name;
    const AttachmentData* attachment;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace engine
