#pragma once
// The "Loading" scene, built in code: a night-town backdrop, the game's name, a hint on how to
// play, and the bar with the cat riding it, driven by the loading controller.

namespace game {

struct LoadingScene {
  static constexpr const char* kName = "Loading";
  /// Registers the scene's builder with the running engine.
  static void Register();
  static void Build();
};

}  // namespace game
