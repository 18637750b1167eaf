#pragma once
// ActivationObject: a switch on the road. Standing still on it drops a cover over the spot,
// switching on the cover collider that stops the watcher's rays.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/NPC.h"

namespace game {

class ActivationObject : public NPC {
  ENGINE_COMPONENT(ActivationObject)

  /// The drop sound follows the click this much later (unscaled).
  static constexpr float kDropSoundDelay = 0.2f;

  engine::Ref<engine::Collider2D> col;
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::SpriteRenderer> btnImg;
  engine::SpritePtr baseImg;
  engine::SpritePtr btnClickedIcon;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override { OnInit(); }
  void OnEnable() override;
  void OnInit() override;
  void OnAction() override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  /// "clickedIcon": the pressed button's sprite path.
  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace game
