#pragma once
// The endless run's start screen on the gameplay canvas: a card over a dim veil with its title,
// the next gift's score, the play button and the way back.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the panel hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildEndlessModePanel(engine::Transform* parent, UIController* ui);

}  // namespace game
