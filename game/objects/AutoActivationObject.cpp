/*
 * Holds a cover in its "deactive" state until the player's run distance reaches the object's own
 * `distance`, then makes it solid. OnEnable puts that state back each time, so a reused object
 * starts over. OnActive does the waiting and the switch, and the sound follows after
 * kDropSoundDelay.
 */
#include "game/objects/AutoActivationObject.h"

#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/SoundController.h"

namespace game {

void AutoActivationObject::Awake() {
  coll = GetComponent<engine::Collider2D>();
  anim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  audioSource = GetComponent<engine::AudioSource>();
  OnInit();
}

void AutoActivationObject::OnInit() {
  if (coll) coll->SetEnabled(false);
}

void AutoActivationObject::OnEnable() {
  if (anim) anim->AnimationState().SetAnimation(0, "deactive", false);
  if (coll) coll->SetEnabled(false);
}

engine::Routine AutoActivationObject::OnActive() {
  // The routine runs on the controller: this object may be reused meanwhile, so it is reached
  // through a handle.
  engine::Ref<AutoActivationObject> self = this;
  co_await engine::Wait::Until([&self] {
    GameplayController* gc = GameplayController::Instance();
    // A handle that has gone empty also ends the wait, so the routine cannot hang on an object
    // that no longer exists.
    return !self || (gc && gc->Player() && self->distance <= gc->Player()->DistanceTraveled());
  });
  if (!self) co_return;
  self->ReportMechanic();
  if (self->coll) self->coll->SetEnabled(true);
  if (self->anim) self->anim->AnimationState().SetAnimation(0, "active", false);
  co_await engine::Wait::Seconds(kDropSoundDelay);
  if (SoundController* sound = SoundController::Instance(); self && self->audioSource && sound)
    sound->PlayObjectSound(self->audioSource.Get(), SoundController::DROP_BIN, false);
}

}  // namespace game
