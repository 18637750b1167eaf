#pragma once
// The two screen covers of the gameplay canvas (normal and Halloween), each an overlay that the
// level slides in over the view at its screen-cover milestones.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds both covers under `parent` (the interface controller's rectangle, before it wakes),
/// hidden, and hands them to `ui` as its normal and Halloween screen covers.
void BuildScreenCovers(engine::Transform* parent, UIController* ui);

}  // namespace game
