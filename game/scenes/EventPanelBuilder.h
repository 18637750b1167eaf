#pragma once
// The missions panel: a frame with the mission rows under its title and the close button.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the panel (hidden) under `parent` and hands it to `ui` (before the controller wakes).
void BuildEventPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
