#pragma once
// Builds the SkinPanel with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SkinPanel;
struct InterfaceServices;

SkinPanel* BuildSkinPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
