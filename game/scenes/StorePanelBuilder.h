#pragma once
// The store screen: the shop wall and counter, the draw machine with the player's character
// beside it, the purchase and ad buttons below, the gold counter and the way back.

namespace engine {
class Transform;
}

namespace game {

class StorePanel;
struct InterfaceServices;

/// Builds the store (hidden) under `parent`.
StorePanel* BuildStorePanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
