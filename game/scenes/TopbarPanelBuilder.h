#pragma once
// The top bar of the gameplay canvas: the gold counter, the level badges either side of the
// distance bar, and the endless score in their place.

namespace engine {
class Transform;
}

namespace game {

class TopbarPanel;
struct InterfaceServices;

/// Builds the bar under `parent`.
TopbarPanel* BuildTopbarPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
