#pragma once
// PlayerController: the cat. It stands still on screen; while no finger is down it runs (the
// road is moved past it), while a finger is held it stops.

#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class PlayerController : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerController)

  /// World units per second of the authored cat.
  static constexpr float kDefaultSpeed = 4.0f;
  static constexpr int kStopVibrateMs = 50;
  static constexpr int kFootstepVibrateMs = 10;
  static constexpr float kTryOnVfxSeconds = 1.0f;

  engine::Ref<engine::SkeletonAnimation> anim;
  bool isMoving = false;
  float speedMove = kDefaultSpeed;
  engine::Ref<engine::Collider2D> coll;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> unlockSkinVfx;
  float startSpeed = kDefaultSpeed;
  bool isSlice = false;

  /// The distance run: how far left the road container has moved from x = 0.
  float DistanceTraveled() const;
  bool IsMoving() const { return isMoving; }

  void SetAnimation(std::string_view name, bool loop, bool clearTrack = false, bool resetBone = false);
  /// Wears a skin; saved as the player's choice, or only tried on (with the sparkle) when not.
  void SetSkin(std::string_view skinName, bool isSaveSkin);
  void SetTimeScaleAnim(float value);
  void SetActiveCollider(bool active);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void OnFootstep();
};

}  // namespace game
