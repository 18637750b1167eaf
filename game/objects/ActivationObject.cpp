/*
 * Works a switch that the player presses by standing still on it. Staying in the trigger leads to
 * OnAction, which enables the cover collider, shows the pressed sprite and schedules the drop
 * sound. OnInit must have found the parts first; OnEnable then puts them back to the unpressed
 * state for each new use.
 */
#include "game/objects/ActivationObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/Tween.h"
#include "engine/render/SpriteRegistry.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/SoundController.h"

namespace game {

void ActivationObject::OnInit() {
  // The first collider is the switch's own trigger zone, the second the cover.
  std::vector<engine::Collider2D*> colliders = gameObject()->GetComponentsInChildren<engine::Collider2D>(true);
  col = colliders.size() > 1 ? colliders[1] : nullptr;
  anim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  btnImg = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  audioSource = GetComponent<engine::AudioSource>();
  // Kept before any press can replace the sprite, so OnEnable can restore it.
  if (btnImg) baseImg = btnImg->sprite;
  if (col) col->SetEnabled(false);
}

void ActivationObject::OnEnable() {
  if (anim) anim->AnimationState().SetAnimation(0, "deactive", false);
  if (col) {
    col->SetEnabled(false);
    if (btnImg) btnImg->sprite = baseImg;
  }
}

void ActivationObject::OnTriggerStay2D(engine::Collider2D* other) {
  // The cover collider's enabled state doubles as the "already pressed" mark. This callback
  // repeats while the cat stays inside, and without the test each repeat would press the switch
  // again.
  if (!col || col->enabled()) return;
  auto* player = other->GetComponent<PlayerController>();
  if (player && !player->IsMoving()) OnAction();
}

void ActivationObject::OnAction() {
  if (!col || col->enabled()) return;
  ReportMechanic();
  SoundController* sound = SoundController::Instance();
  if (audioSource && sound) sound->PlayObjectSound(audioSource.Get(), SoundController::CLICK_OBJECT_BTN, false);
  col->SetEnabled(true);
  if (btnImg) btnImg->sprite = btnClickedIcon;
  if (anim) anim->AnimationState().SetAnimation(0, "active", false);
  // Only the sound source's handle is captured, so the call does nothing if the source is gone by
  // then.
  engine::Tweens::DelayedCall(kDropSoundDelay, [source = audioSource] {
    if (source && SoundController::Instance())
      SoundController::Instance()->PlayObjectSound(source.Get(), SoundController::DROP_BIN, false);
  });
}

void ActivationObject::ReadFields(const nlohmann::json& fields) {
  // A missing or non-string field leaves the icon as it was.
  if (auto it = fields.find("clickedIcon"); it != fields.end() && it->is_string())
    btnClickedIcon = engine::SpriteRegistry::Get(it->get<std::string>());
}

}  // namespace game
