#pragma once
// Builds the UnlockItemPopup with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class UnlockItemPopup;
struct InterfaceServices;

UnlockItemPopup* BuildUnlockItemPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
