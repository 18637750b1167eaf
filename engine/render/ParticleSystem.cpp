/*
 * Runs a particle emitter in world space. Awake seeds the random stream, and Update passes the
 * chosen frame time to Simulate, which ages, moves and removes particles before it emits new ones.
 * Bursts and the steady rate both end in EmitOne, which applies the maxParticles cap. Drawing and
 * WorldBounds derive size and colour from each particle's age and leave the particles unchanged.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
  // Seeding comes before Play, which may emit bursts at once and so draw random numbers.
  live_.rng.seed(seed);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  live_.particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  live_.emitting = true;
  live_.cycleTime = 0;
  live_.emitDebt = 0;
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
  live_.emitting = false;
  if (clear) live_.particles.clear();
}

float ParticleSystem::Random01() {
  return static_cast<float>(live_.rng() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(live_.particles.size()) >= maxParticles) return;
  // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
  const float angle = direction + (Random01() - 0.5f) * spread;
  const Vec2 dir = Rotate({1, 0}, angle);
  // The square root spreads the starting points evenly over the disc; a plain random distance
  // would crowd them near the centre.
  const Vec2 offset = Rotate({1, 0}, Random01() * 360.0f) * (radius * std::sqrt(Random01()));
  const Vec3 scale = transform()->lossyScale();
  Particle p;
  p.position = transform()->position().xy() + offset;
  p.velocity = dir * startSpeed;
  // The lower limit keeps lifetime above zero, since ColorOf and SizeOf divide by it.
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize * std::fabs(scale.x);
  live_.particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : live_.particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(live_.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!live_.emitting) return;
  const float before = live_.cycleTime;
  live_.cycleTime += dt;
  // The window excludes its start and includes its end, so consecutive steps don't fire a burst
  // twice. Bursts at time 0 fall outside it and come from Play or the wrap below.
  for (const ParticleBurst& b : bursts)
    if (b.time > before && b.time <= live_.cycleTime) Emit(b.count);
  // Fractions carry over: at rate 10 and dt 0.25 the debt is 2.5, so 2 are emitted and 0.5 stays;
  // the next step reaches 3.0 and emits 3.
  live_.emitDebt += rateOverTime * dt;
  const int whole = static_cast<int>(live_.emitDebt);
  live_.emitDebt -= static_cast<float>(whole);
  Emit(whole);
  if (live_.cycleTime >= duration) {
    if (loop) {
      // With duration 1, a cycle time of 1.02 wraps to 0.02. Bursts up to 0.02 must fire now,
      // because the next window opens after it.
      live_.cycleTime -= duration;
      for (const ParticleBurst& b : bursts)
        if (b.time <= live_.cycleTime) Emit(b.count);
    } else {
      live_.emitting = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Color::Lerp(startColor, endColor, Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // p.size already includes the emitter's scale at birth, so the end size is applied as a ratio:
  // 0.2 to 0.1 at scale 2 shrinks from 0.4 to 0.2.
  const float ratio = startSize != 0 ? endSize / startSize : 1;
  return Lerp(p.size, p.size * ratio, Clamp01(p.age / p.lifetime));
}

bool ParticleSystem::WorldBounds(Vec2& lo, Vec2& hi) const {
  if (live_.particles.empty()) return false;
  lo = hi = live_.particles.front().position;
  for (const Particle& p : live_.particles) {
    const float h = std::fabs(SizeOf(p)) / 2;
    lo = {std::min(lo.x, p.position.x - h), std::min(lo.y, p.position.y - h)};
    hi = {std::max(hi.x, p.position.x + h), std::max(hi.y, p.position.y + h)};
  }
  return true;
}

void ParticleSystem::DrawWorld(WorldCanvas& canvas) {
  if (live_.particles.empty()) return;
  if (sprite) {
    for (const Particle& p : live_.particles) {
      const float h = SizeOf(p) / 2;
      const Vec2 c = p.position;
      const Vec2 corners[4] = {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}};
      canvas.DrawSprite(*sprite, corners, ColorOf(p));
    }
    return;
  }
  // Untextured particles go out as one triangle list.
  live_.quads.clear();
  live_.indices.clear();
  live_.colors.clear();
  for (const Particle& p : live_.particles) {
    const float h = SizeOf(p) / 2;
    const int base = static_cast<int>(live_.quads.size());
    const Vec2 c = p.position;
    live_.quads.insert(live_.quads.end(),
                       {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}});
    // Two triangles share the diagonal from corner 0 to corner 2; the second particle has base 4
    // and adds 4, 5, 6 and 4, 6, 7.
    live_.indices.insert(live_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    const Color col = ColorOf(p);
    live_.colors.insert(live_.colors.end(), {col, col, col, col});
  }
  canvas.FillTriangles(live_.quads, live_.indices, live_.colors, {1, 1, 1, 1});
}

}  // namespace engine
