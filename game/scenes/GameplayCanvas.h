#pragma once
// The interface canvas of the "Gameplay" scene: a screen-space canvas scaled from the 1080 x 1920
// reference, and the interface controller with its own pieces (the start icon, the developer
// level setter, the flying-coin template, the screen covers) and every panel, each built by its
// own builder.

namespace engine {
class GameObject;
}

namespace game {

/// Builds the canvas under `root` (a plain holder at the origin, or null for the scene root),
/// then wakes the interface controller with its fields set. Without one of the controllers the
/// interface works with (the long-lived ones and this scene's gameplay controller and pool) it
/// logs one error naming the missing one, builds nothing and returns false.
bool BuildGameplayCanvas(engine::GameObject* root);

}  // namespace game
