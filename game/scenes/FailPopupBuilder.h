#pragma once
// The fail popup of the gameplay canvas: a veil and a card with the caught title, the countdown
// ring, the continue and give-up buttons in one group, and the failed-level ribbon.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the popup hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildFailPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
