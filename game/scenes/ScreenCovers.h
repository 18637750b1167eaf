#pragma once
// The two screen covers of the gameplay canvas (normal and Halloween), each an overlay that the
// level slides in over the view at its screen-cover milestones.

namespace engine {
class Transform;
}

namespace game {

struct InterfaceServices;

/// Builds both covers under `parent` (the interface controller's rectangle, before it wakes),
/// hidden, and hands them to the interface controller and the attempt as their normal and
/// Halloween screen covers.
void BuildScreenCovers(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
