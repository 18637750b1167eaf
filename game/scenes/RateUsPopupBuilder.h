#pragma once
// The rate-us popup of the gameplay canvas: the frame with its "Rate Us" ribbon, five stars, a
// line asking for a rating, the rate button and the no-thanks button.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the popup hidden under `parent` and hands it to `ui` (before the controller wakes).
void BuildRateUsPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
