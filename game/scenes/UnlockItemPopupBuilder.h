#pragma once
// Builds the UnlockItemPopup with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class UnlockItemPopup;

UnlockItemPopup* BuildUnlockItemPopup(engine::Transform* parent);

}  // namespace game
