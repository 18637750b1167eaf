#pragma once
// UIParticleController: sizes the UI particle emitter on its object to the screen, so effects
// drawn in the canvas look the same on every phone: the emitter's scale becomes the screen height
// in pixels divided by 8 (integer division; a screen 2,400 pixels high gives 300). Without an
// emitter on its object it does nothing.

#include "engine/core/Behaviour.h"

namespace game {

class UIParticleController : public engine::Behaviour {
  ENGINE_COMPONENT(UIParticleController)

  /// Pixels of screen height per unit of emitter scale.
  static constexpr int kScreenHeightPerScale = 8;

  /// The emitter scale for a screen of this height in pixels.
  static int ScaleForScreen(int screenHeight) { return screenHeight / kScreenHeightPerScale; }

  void Awake() override;
};

}  // namespace game
