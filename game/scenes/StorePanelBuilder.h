#pragma once
// The store screen: the shop wall and counter, the draw machine with the player's character
// beside it, the purchase and ad buttons below, the gold counter and the way back.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the store (hidden) under `parent` and hands it to `ui` (before the controller wakes).
void BuildStorePanel(engine::Transform* parent, UIController* ui);

}  // namespace game
