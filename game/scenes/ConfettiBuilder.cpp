/*
 * Builds a confetti emitter as an interface object whose particle system is set entirely from the
 * constants here. The particle system holds the settings, and the two components added after it
 * tie the effect to the interface canvas.
 */
#include "game/scenes/ConfettiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UiParticleSystem.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/UIParticleController.h"

namespace game::ui_build {
namespace {
constexpr int kConfettiBurst = 120;
constexpr float kConfettiRate = 30;
constexpr float kConfettiSpeed = 4.5f;
constexpr float kConfettiLife = 1.4f;
constexpr float kConfettiSize = 0.22f;
constexpr float kConfettiGravity = 3;
constexpr engine::Color kConfettiStart{1, 0.82f, 0.3f, 1};
// The end colour has zero alpha, so a piece fades out over its life instead of vanishing at once.
constexpr engine::Color kConfettiEnd{1, 0.4f, 0.7f, 0};
}  // namespace

engine::GameObject* Confetti(const std::string& name, engine::Transform* parent, engine::Vec2 position, float seconds,
                             bool playOnShow) {
  engine::RectTransform* rect = Rect(name, parent, {});
  rect->anchoredPosition = position;
  engine::GameObject* go = rect->gameObject();
  auto* effect = go->AddComponent<engine::ParticleSystem>();
  effect->duration = seconds;
  effect->loop = false;
  effect->playOnAwake = playOnShow;
  // Unscaled time keeps the confetti falling while the game's time scale is slowed or zero.
  effect->useUnscaledTime = true;
  effect->startSpeed = kConfettiSpeed;
  effect->startLifetime = kConfettiLife;
  effect->startSize = effect->endSize = kConfettiSize;
  effect->startColor = kConfettiStart;
  effect->endColor = kConfettiEnd;
  effect->rateOverTime = kConfettiRate;
  // The burst comes at time 0, on top of the steady rate: with `seconds` at 2, about 120 + 2 x 30
  // = 180 pieces.
  effect->bursts = {{0, kConfettiBurst}};
  effect->gravity = kConfettiGravity;
  effect->sprite = engine::SpriteRegistry::Get("Reward/confetti");
  go->AddComponent<engine::UiParticleSystem>();
  go->AddComponent<UIParticleController>();
  return go;
}

}  // namespace game::ui_build
