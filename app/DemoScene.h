#pragma once
// The demo scene: one still of what the engine draws, for `tiptoe screenshot --scene Demo`
// and the render benchmark. A camera over the road, the cat running ("run") and the watcher
// looking down the road through a vision-cone fan rebuilt every frame, a coin with sparkles,
// and a canvas on top with an image, a button and texts.

namespace app {

class DemoScene {
 public:
  static constexpr const char* kName = "Demo";

  /// Registers the scene with the running engine's scene manager.
  static void Register();
  /// Builds the scene's objects into the running engine (what loading "Demo" does).
  static void Build();
};

}  // namespace app
