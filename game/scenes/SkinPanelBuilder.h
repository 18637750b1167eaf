#pragma once
// Builds the SkinPanel with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SkinPanel;

SkinPanel* BuildSkinPanel(engine::Transform* parent);

}  // namespace game
