/*
 * Slides a cover into view and out again once the player has run far enough past it. SetData
 * supplies the distances; OnAction shows the graphic and starts WaitToMoveOut, which reads them.
 * The completion callback set in Start leads "move_in" into a looping "stop" and hides the graphic
 * after "move_out". OnDisableObject cancels the wait and starts the way out early.
 */
#include "game/objects/HiddenObject.h"

#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/SoundController.h"

namespace game {

namespace {
float RunDistance() {
  GameplayController* gc = GameplayController::Instance();
  return gc && gc->Player() ? gc->Player()->DistanceTraveled() : 0.0f;
}
}  // namespace

void HiddenObject::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
  audioSource = GetComponent<engine::AudioSource>();
  if (anim) anim->gameObject()->SetActive(false);
}

void HiddenObject::Start() {
  if (!anim) return;
  anim->OnComplete([this](const engine::TrackEntry& entry) {
    if (entry.Name() == "move_in") {
      anim->AnimationState().SetAnimation(0, "stop", true);
    } else if (entry.Name() == "move_out") {
      anim->gameObject()->SetActive(false);
    }
  });
}

void HiddenObject::SetData(float showAt, int32_t milestoneId, float stayFor) {
  distance = showAt;
  id = milestoneId;
  showDistance = stayFor;
}

void HiddenObject::OnAction() {
  ReportMechanic();
  if (anim) {
    anim->gameObject()->SetActive(true);
    anim->AnimationState().ClearTracks();
    anim->Skeleton().SetToSetupPose();
    anim->AnimationState().SetAnimation(0, "move_in", false);
  }
  PlaySound();
  // One cover, one watch: a cover shown again starts counting from its new place.
  StopCoroutine(routine_);
  routine_ = StartCoroutine(WaitToMoveOut());
}

engine::Routine HiddenObject::WaitToMoveOut() {
  // With distance 120 and showDistance 15 the cover leaves once the run passes 135. Without a
  // controller or player the run reads as 0, so such a cover stays.
  co_await engine::Wait::Until([this] { return RunDistance() - distance > showDistance; });
  if (anim) anim->AnimationState().SetAnimation(0, "move_out", false);
  PlaySound();
}

void HiddenObject::OnDisableObject() {
  // Stopped first, or the wait could later start "move_out" and its sound a second time.
  StopCoroutine(routine_);
  // A cover out of view, or already on its way out, has nothing left to slide.
  if (!anim || !anim->gameObject()->activeSelf()) return;
  const engine::TrackEntry* current = anim->AnimationState().GetCurrent(0);
  if (!current || current->Name() != "move_out") anim->AnimationState().SetAnimation(0, "move_out", false);
}

void HiddenObject::PlaySound() {
  if (SoundController* sound = SoundController::Instance(); sound && audioSource)
    sound->PlayObjectSound(audioSource.Get(), SoundController::SHOW_HIDDEN_OBJECT, false);
}

}  // namespace game
