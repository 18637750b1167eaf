#include "game/objects/RealBirdObject.h"

#include "game/platform/SoundController.h"

namespace game {

void RealBirdObject::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  col = GetComponent<engine::Collider2D>();
  audioSource = GetComponent<engine::AudioSource>();
}

void RealBirdObject::Start() {
  // A bird that has flown stays out: it is switched off, not given back to the pool.
  if (anim)
    anim->OnComplete([this](const engine::TrackEntry& entry) {
      if (entry.Name() == kFlyAnimation) gameObject()->SetActive(false);
    });
}

void RealBirdObject::OnEnable() {
  if (col) col->SetEnabled(true);
}

void RealBirdObject::OnAction() {
  // Every ray of the cone that reaches the bird calls this; the first one sends it off.
  if (col && col->enabled()) ReportMechanic();
  if (anim) anim->AnimationState().SetAnimation(0, kFlyAnimation, false);
  if (SoundController* sound = SoundController::Instance(); sound && audioSource)
    sound->PlayObjectSound(audioSource.Get(), SoundController::BIRD_FLY_AWAY, false);
  if (col) col->SetEnabled(false);
}

void RealBirdObject::OnDisableObject() {
  if (audioSource) audioSource->Pause();
}

}  // namespace game
