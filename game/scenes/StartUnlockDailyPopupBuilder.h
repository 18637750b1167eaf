#pragma once
// The daily unlock popup: a frame with the day bar filling up, then the item unlocked.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the popup (hidden) under `parent` and hands it to `ui` (before the controller wakes).
void BuildStartUnlockDailyPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
