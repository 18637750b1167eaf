#pragma once
// Builds the RewardPanel with its layout and art on the interface canvas.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class UIController;

void BuildRewardPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
