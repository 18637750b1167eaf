/*
 * Draws a ParticleSystem's particles as canvas quads and steps its simulation from Update. Bind
 * finds the system and disables it, so its time advances here; Draw then only reads the particles.
 */
#include "engine/ui/UiParticleSystem.h"

#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void UiParticleSystem::Awake() { Bind(); }

void UiParticleSystem::Bind() {
  // Does nothing once a system is held, so calling it each frame is cheap and a system is disabled
  // only when first found.
  if (system_) return;
  system_ = GetComponent<ParticleSystem>();
  if (ParticleSystem* ps = system_.Get()) ps->SetEnabled(false);
}

void UiParticleSystem::Update() {
  Bind();  // the particle system may have been added after this
  if (ParticleSystem* ps = system_.Get()) ps->Simulate(ps->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void UiParticleSystem::Draw(Renderer& renderer, const UiDrawContext& ctx) {
  const ParticleSystem* ps = system_.Get();
  if (!ps || ps->particles().empty()) return;
  const Vec2 emitter = transform()->position().xy();
  // Offsets from the emitter are stretched into world units: with scale 50 and a lossy scale of
  // 0.5, a particle 2 units away lands 50 away. The absolute value keeps a mirrored object from
  // flipping the effect.
  const float spread = scale * std::fabs(transform()->lossyScale().x);
  for (const Particle& p : ps->particles()) {
    Color c = Multiply(ps->ColorOf(p), drawColor());
    if (c.a <= 0) continue;
    Vec2 centre = emitter + (p.position - emitter) * spread;
    float h = ps->SizeOf(p) * scale / 2;
    Quad q{{ctx.ToTarget({centre.x - h, centre.y + h}), ctx.ToTarget({centre.x + h, centre.y + h}),
            ctx.ToTarget({centre.x + h, centre.y - h}), ctx.ToTarget({centre.x - h, centre.y - h})}};
    if (ps->sprite) {
      renderer.DrawSprite(*ps->sprite, q, c);
    } else {
      renderer.FillPolygon(std::span<const Vec2>(q.corners, 4), c);
    }
  }
}

}  // namespace engine
