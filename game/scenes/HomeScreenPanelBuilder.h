#pragma once
// The home screen of the gameplay canvas: the title, the big start button, a column of meta
// buttons down each side with their badges, lock captions and the missions countdown, and the
// Halloween switch beside its event button above the start button.

namespace engine {
class Transform;
}

namespace game {

class HomeScreenPanel;
struct InterfaceServices;

/// Builds the home screen under `parent`, working with `services`.
HomeScreenPanel* BuildHomeScreenPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
