#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      WorldDrawable(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      endSize(o.endSize),
      startColor(o.startColor),
      endColor(o.endColor),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      direction(o.direction),
      spread(o.spread),
      radius(o.radius),
      gravity(o.gravity),
      maxParticles(o.maxParticles),
      useUnscaledTime(o.useUnscaledTime),
      seed(o.seed),
      sprite(o.sprite),
      sortingOrder(o.sortingOrder) {}

void ParticleSystem::Awake() {
  rng_.seed(seed);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
  return static_cast<float>(rng_() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const float angle = direction + (Random01() - 0.5f) * spread;
  const Vec2 dir = Rotate({1, 0}, angle);
  const Vec2 offset = Rotate({1, 0}, Random01() * 360.0f) * (radius * std::sqrt(Random01()));
  const Vec3 scale = transform()->lossyScale();
  Particle p;
  p.position = transform()->position().xy() + offset;
  p.velocity = dir * startSpeed;
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize * std::fabs(scale.x);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  const float before = cycleTime_;
  cycleTime_ += dt;
  for (const ParticleBurst& b : bursts)
    if (b.time > before && b.time <= cycleTime_) Emit(b.count);
  emitDebt_ += rateOverTime * dt;
  const int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
  if (cycleTime_ >= duration) {
    if (loop) {
      cycleTime_ -= duration;
      for (const ParticleBurst& b : bursts)
        if (b.time <= cycleTime_) Emit(b.count);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Color::Lerp(startColor, endColor, Clamp01(p.age / p.lifetime));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float ratio = startSize != 0 ? endSize / startSize : 1;
  return Lerp(p.size, p.size * ratio, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::DrawWorld(WorldCanvas& canvas) {
  if (particles_.empty()) return;
  if (sprite) {
    for (const Particle& p : particles_) {
      const float h = SizeOf(p) / 2;
      const Vec2 c = p.position;
      const Vec2 corners[4] = {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}};
      canvas.DrawSprite(*sprite, corners, ColorOf(p));
    }
    return;
  }
  // Untextured particles go out as one triangle list.
  quads_.clear();
  indices_.clear();
  colors_.clear();
  for (const Particle& p : particles_) {
    const float h = SizeOf(p) / 2;
    const int base = static_cast<int>(quads_.size());
    const Vec2 c = p.position;
    quads_.insert(quads_.end(), {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    const Color col = ColorOf(p);
    colors_.insert(colors_.end(), {col, col, col, col});
  }
  canvas.FillTriangles(quads_, indices_, colors_, {1, 1, 1, 1});
}

}  // namespace engine
