#pragma once
// Builds the UnlockItemPopup with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class UIController;

void BuildUnlockItemPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
