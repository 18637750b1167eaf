#pragma once
// GameInspector: the developer inspector with the game's own sections — the attempt (the
// gameplay controller's phase and flags), the player's record as JSON, and the ad controller's
// state — on a long-lived object, so F1 opens it in every scene.

namespace engine {
class DeveloperInspector;
}

namespace game {

struct GameInspector {
  static constexpr const char* kObjectName = "DeveloperInspector";
  /// Creates the inspector, hidden, kept across scene loads.
  static engine::DeveloperInspector* Create();
};

}  // namespace game
