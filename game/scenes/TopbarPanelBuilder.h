#pragma once
// The top bar of the gameplay canvas: the gold counter, the level badges either side of the
// distance bar, and the endless score in their place.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the bar under `parent` and hands it to `ui` (before the controller wakes).
void BuildTopbarPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
