#pragma once
// The endless run's result popup on the gameplay canvas: a card over a dim veil with the score
// and the best, the continue offer with its countdown ring, the gift bar and the two claims.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the popup hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildFailEndlessPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
