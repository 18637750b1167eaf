/*
 * Contact drives this code. The cat's touch raises `isMove`, the physics step turns that flag into
 * motion, and a finish obstacle's touch lowers it. Steps count while the level is playing and the
 * cat is undetected, so a car halts with the game although its flag stays up.
 */
#include "game/objects/MoveObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/RoadObjectIds.h"
#include "game/data/JsonFields.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/ObstacleObject.h"
#include "game/platform/SoundController.h"

namespace game {

void MoveObject::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  audioSource = GetComponent<engine::AudioSource>();
}

void MoveObject::OnEnable() {
  isMove = false;
  if (anim) {
    // Clearing the tracks stops the playback but leaves the bones in their last pose, hence the
    // reset to the setup pose after it.
    anim->AnimationState().ClearTracks();
    anim->Skeleton().SetToSetupPose();
  }
}

void MoveObject::FixedUpdate() {
  GameplayController* gc = GameplayController::Instance();
  if (gc && gc->IsPlaying() && !gc->HasDetected()) OnAction();
}

void MoveObject::OnAction() {
  // At speed 3 with a fixed step of 0.02 s, x grows by 0.06 per step.
  if (isMove) transform()->SetLocalPosition(transform()->localPosition() + engine::Vec3{speed * engine::Time::fixedDeltaTime, 0, 0});
}

void MoveObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other->GetComponent<PlayerController>()) {
    // Tested before the flag goes up, so touching a car that is already driving is not counted
    // again.
    if (!isMove) ReportMechanic();
    isMove = true;
    if (anim) anim->AnimationState().SetAnimation(0, speed > 0 ? "right" : "left", true);
    if (SoundController* sound = SoundController::Instance(); sound && audioSource)
      sound->PlayObjectSound(audioSource.Get(), SoundController::CAR_MUSIC, true);
  }
  if (const ObstacleObject* obstacle = other->GetComponent<ObstacleObject>();
      obstacle && obstacle->id == RoadObjectId::kFinish) {  // a driving car stops at the finish
    isMove = false;
    if (audioSource) audioSource->Pause();
  }
}

void MoveObject::OnDisableObject() {
  if (audioSource) audioSource->Pause();
}

void MoveObject::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("speed"); it != fields.end() && it->is_number()) speed = it->get<float>();
}

}  // namespace game
