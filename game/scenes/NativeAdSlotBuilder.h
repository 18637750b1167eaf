#pragma once
// A native-ad slot of a screen's layout: an empty area the native-ad plugin draws its card over,
// centred where the screen places it.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class NativeAdItem;

/// The area a slot keeps free for the plugin's card, in reference pixels.
inline constexpr engine::Vec2 kNativeAdSlotSize{900, 270};

NativeAdItem* BuildNativeAdSlot(engine::Transform* parent, engine::Vec2 position);

}  // namespace game
