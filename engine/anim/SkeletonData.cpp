/*
 * Looks up skeleton parts by name with a linear scan in list order, so the first match wins and a
 * miss gives -1 or null.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

// Works for element types with a public `name`; Skin keeps its name behind Name(), so FindSkin has
// its own loop.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int SkeletonData::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }

int SkeletonData::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& skin : skins)
    if (skin.Name() == skinName) return &skin;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  int i = IndexByName(animations, animationName);
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace engine
