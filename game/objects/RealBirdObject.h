#pragma once
// RealBirdObject: a bird perched by the road. It stops the watcher's rays until the first one
// touches it; then it flies off, lets every later ray pass, and is gone when the flight ends.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class RealBirdObject : public NPC {
  ENGINE_COMPONENT(RealBirdObject)

  static constexpr const char* kFlyAnimation = "real_bird_fly";

  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::Collider2D> col;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override;
  /// Perched again: the bird's collider stops rays.
  void OnEnable() override;
  /// A ray of the cone touched the bird: it takes flight. The cone calls it for every ray that
  /// hits, so it switches the collider off at once.
  void OnAction() override;
  void OnDisableObject() override;
};

}  // namespace game
