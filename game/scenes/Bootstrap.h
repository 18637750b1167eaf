#pragma once
// Bootstrap: what exists before the first scene. The long-lived controllers (data, sound,
// remote configuration and analytics, the ads, the connectivity check, the Halloween switch) are
// created once, in that order, marked to survive scene loads, with the developer inspector, and
// the scenes are registered.

namespace game {

struct Bootstrap {
  /// Registers the road-object classes, the layer names and the scenes.
  static void RegisterAll();
  /// Creates the controllers that live for the whole run; the data manager loads as it wakes.
  static void CreateLongLivedControllers();
};

}  // namespace game
