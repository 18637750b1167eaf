#pragma once
// UiParticleSystem: draws the ParticleSystem on its object inside the canvas (a gift opening,
// coin sparkles over a panel) instead of in the world. The particle system keeps its settings
// and its Play / Stop / Emit; it is switched off as a world drawable when this wakes, and this
// advances it every frame. Its particles move in particle units around the emitter; one unit is
// drawn `scale` canvas units long, so the same effect fits every screen once scaled to it.

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiParticleSystem : public Graphic {
  ENGINE_COMPONENT(UiParticleSystem)

  UiParticleSystem() { raycastTarget = false; }

  /// Canvas units per particle unit.
  float scale = 1;

  ParticleSystem* particleSystem() const { return system_.Get(); }

  void Awake() override;
  void Update() override;
  void Draw(Renderer& renderer, const UiDrawContext& ctx) override;

 private:
  void Bind();
  Ref<ParticleSystem> system_;
};

}  // namespace engine
