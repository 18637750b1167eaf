#pragma once
// Builds the RewardPanel with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class RewardPanel;

RewardPanel* BuildRewardPanel(engine::Transform* parent);

}  // namespace game
