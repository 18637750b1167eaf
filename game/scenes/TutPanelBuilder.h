#pragma once
// The tutorial panel of the gameplay canvas: a dim veil, the "hold" hand and a line of text.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the panel hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildTutPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
