#pragma once
// The daily unlock popup: a frame with the day bar filling up, then the item unlocked.

namespace engine {
class Transform;
}

namespace game {

class StartUnlockDailyPopup;
struct InterfaceServices;

/// Builds the popup (hidden) under `parent`.
StartUnlockDailyPopup* BuildStartUnlockDailyPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
