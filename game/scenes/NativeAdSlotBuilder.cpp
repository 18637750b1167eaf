/*
 * Makes an empty rectangle of the shared slot size at the caller's position and returns the
 * NativeAdItem attached to it, adding no picture.
 */
#include "game/scenes/NativeAdSlotBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/NativeAdItem.h"
#include "game/scenes/UiBuild.h"

namespace game {

NativeAdItem* BuildNativeAdSlot(engine::Transform* parent, engine::Vec2 position) {
  engine::RectTransform* slot = ui_build::Rect("nativeAdSlot", parent, kNativeAdSlotSize);
  slot->anchoredPosition = position;
  return slot->gameObject()->AddComponent<NativeAdItem>();
}

}  // namespace game
