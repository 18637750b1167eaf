#pragma once
// ParticleSystem: a simple emitter for effects (coin sparkles, the gift opening, confetti).
// Particles are simulated in world space from the emitter's position: each starts with a random
// direction inside the spread around `direction`, `startSpeed`, `startSize` and `startColor`,
// falls with `gravity`, and over its life blends to `endColor` and `endSize`. Emission runs for
// `duration` seconds (repeating when `loop`) at `rateOverTime` per second plus `bursts`.
// Drawn as coloured squares, or as `sprite` tinted, in sortingOrder.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  ///< seconds into each emission cycle
  int count = 0;
};

struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0;  ///< start size; the drawn size blends to endSize over life
};

class ParticleSystem : public Behaviour, public WorldDrawable {
  ENGINE_COMPONENT(ParticleSystem)

  // Settings.
  float duration = 1;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  float direction = 90;  ///< degrees counter-clockwise from +x
  float spread = 360;    ///< full angle of the emission cone, degrees
  float radius = 0;      ///< particles start anywhere within this distance of the emitter
  float gravity = 0;     ///< world units per second squared, downwards
  int maxParticles = 200;
  bool useUnscaledTime = false;
  std::uint32_t seed = 1;  ///< effects have their own random numbers: the game's stay reproducible
  SpritePtr sprite;
  int sortingOrder = 0;

  /// Starts (or restarts) the emission cycle.
  void Play();
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  /// Emits `count` particles at once (capped by maxParticles).
  void Emit(int count);
  void Clear() { live_.particles.clear(); }

  /// True while emitting or while particles are alive.
  bool isPlaying() const { return live_.emitting || !live_.particles.empty(); }
  bool isEmitting() const { return live_.emitting; }
  int particleCount() const { return static_cast<int>(live_.particles.size()); }
  const std::vector<Particle>& particles() const { return live_.particles; }
  /// Colour and size of `p` at its current age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  /// Advances the effect by `dt` seconds (Update calls it with the frame's time).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void OnEnable() override { JoinWorldPass(*this); }
  void OnDisable() override { LeaveWorldPass(*this); }
  int drawOrder() const override { return sortingOrder; }
  void DrawWorld(WorldCanvas& canvas) override;
  /// The box around the live particles' squares; false when there is none (nothing is drawn).
  bool WorldBounds(Vec2& lo, Vec2& hi) const override;

 private:
  float Random01();
  void EmitOne();

  /// The playback: a copy (Instantiate) starts with none, keeping only the settings above.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    std::vector<Particle> particles;
    std::minstd_rand rng{1};
    float cycleTime = 0;
    float emitDebt = 0;
    bool emitting = false;
    std::vector<Vec2> quads;  // drawing scratch, reused every frame
    std::vector<int> indices;
    std::vector<Color> colors;
  };
  Live live_;
};

}  // namespace engine
