#pragma once
// The "Gameplay" scene, built in code: camera, scenery, road containers, the cat, the watcher with
// its eyes and cones, the controller, the pool and the interface canvas.

namespace game {

struct GameplayScene {
  static constexpr const char* kName = "Gameplay";
  /// Registers the scene's builder with the running engine.
  static void Register();
  static void Build();
};

}  // namespace game
