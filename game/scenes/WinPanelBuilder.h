#pragma once
// The win panel of the gameplay canvas: a veil and a card with the title, the complete badge,
// the bar towards the next level item with its icon, and the two claim buttons.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the panel hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildWinPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
