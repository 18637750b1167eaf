#pragma once
// The interface canvas of the "Gameplay" scene: a screen-space canvas scaled from the 1080 x 1920
// reference, and the interface controller with the pieces that exist so far (the start icon, the
// developer level setter, the flying-coin template). Panels are added by their own builders;
// until then the controller's panel handles stay empty.

namespace engine {
class GameObject;
}

namespace game {

/// Builds the canvas under `root` (a plain holder at the origin, or null for the scene root),
/// then wakes the interface controller with its fields set.
void BuildGameplayCanvas(engine::GameObject* root);

}  // namespace game
