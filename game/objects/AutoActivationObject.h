#pragma once
// AutoActivationObject: a cover that drops by itself when the cat reaches it.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class AutoActivationObject : public NPC {
  ENGINE_COMPONENT(AutoActivationObject)

  /// The drop sound follows the drop this much later (scaled).
  static constexpr float kDropSoundDelay = 0.2f;

  engine::Ref<engine::Collider2D> coll;
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnEnable() override;
  void OnInit() override;
  /// Drops the cover once the cat has reached the object's distance. The level builder starts
  /// it on the gameplay controller right after spawning the object.
  engine::Routine OnActive();
};

}  // namespace game
