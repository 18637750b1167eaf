#pragma once
// The daily unlock popup: a frame with the day bar filling up, then the item unlocked.

namespace engine {
class Transform;
}

namespace game {

class StartUnlockDailyPopup;

/// Builds the popup (hidden) under `parent`.
StartUnlockDailyPopup* BuildStartUnlockDailyPopup(engine::Transform* parent);

}  // namespace game
