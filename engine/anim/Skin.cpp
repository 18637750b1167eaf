/*
 * Stores attachments in a flat list that is searched linearly, with at most one entry for each
 * slot and name pair.
 */
#include "engine/anim/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, std::string_view name, const AttachmentData* attachment) {
  for (Entry& e : entries_) {
    if (e.slotIndex == slotIndex && e.name == name) {
      e.attachment = attachment;
      return;
    }
  }
  entries_.push_back({slotIndex, std::string(name), attachment});
}

const AttachmentData* Skin::GetAttachment(int slotIndex, std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.slotIndex == slotIndex && e.name == name) return e.attachment;
  return nullptr;
}

// An equal key takes the other skin's attachment but keeps its place in the list; new keys go at
// the end.
void Skin::AddSkin(const Skin& other) {
  for (const Entry& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment);
}

}  // namespace engine
