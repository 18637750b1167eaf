#pragma once
// Builds the RewardPanel with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class RewardPanel;
struct InterfaceServices;

RewardPanel* BuildRewardPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
