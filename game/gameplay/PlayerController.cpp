/*
 * Turns touch into running and stopping. Update reads the pointer into isMoving, and FixedUpdate
 * moves the road by speedMove while that flag is set, so the cat itself is never shifted here.
 * Both wait until the GameplayController reports play without a catch. Awake registers the cat and
 * looks up the components that the sound, animation, skin and collider code then checks before
 * use.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/core/Input.h"
#include "engine/core/Tween.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/platform/Vibration.h"

namespace game {

float PlayerController::DistanceTraveled() const {
  GameplayController* gc = GameplayController::Instance();
  return gc ? gc->Road().Distance() : 0;
}

void PlayerController::Awake() {
  if (GameplayController* gc = GameplayController::Instance()) gc->SetPlayer(this);
  unlockSkinVfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (unlockSkinVfx) unlockSkinVfx->gameObject()->SetActive(false);
  anim = GetComponent<engine::SkeletonAnimation>();
  if (anim)
    anim->OnEvent([this](const engine::TrackEntry&, const engine::EventKey& e) {
      if (e.name == "on_ground") OnFootstep();
    });
  coll = GetComponent<engine::Collider2D>();
  // The speed at waking becomes the baseline that OnFootstep compares against, so later changes
  // belong in speedMove alone.
  startSpeed = speedMove;
  audioSource = GetComponent<engine::AudioSource>();
}

void PlayerController::Start() {
  // Passing true takes the branch of SetSkin that returns before the sparkle.
  if (DataManager* dm = DataManager::Instance()) SetSkin(dm->Record().PLAYER_SKIN, true);
}

void PlayerController::Update() {
  GameplayController* gc = GameplayController::Instance();
  // An early return leaves isMoving at its last value, which is why FixedUpdate repeats these
  // conditions.
  if (!gc || !gc->IsPlaying() || gc->HasDetected()) return;
  isMoving = !engine::Input::GetPointer();
  SoundController* sound = SoundController::Instance();
  engine::AudioSource* bgm = sound ? sound->GetSourceBgm() : nullptr;
  if (engine::Input::GetPointerDown()) {
    // The touch that answers a continue leaves the current animation alone.
    if (!gc->IsContinue()) SetAnimation("stop", true, true, true);
    if (audioSource) audioSource->Pause();
    if (DataManager* dm = DataManager::Instance(); bgm && dm && dm->Record().music) bgm->UnPause();
    Vibration::Vibrate(kStopVibrateMs);
  }
  if (engine::Input::GetPointerUp()) {
    SetAnimation("run", true);
    if (audioSource && sound) sound->PlayObjectSound(audioSource.Get(), SoundController::PLAYER_RUN, true);
    if (bgm) bgm->Pause();
  }
}

void PlayerController::FixedUpdate() {
  GameplayController* gc = GameplayController::Instance();
  if (gc && gc->IsPlaying() && !gc->HasDetected() && !gc->IsTutorialPaused() && isMoving)
    gc->MoveRelativeToThePlayer(speedMove);
}

void PlayerController::OnFootstep() {
  Vibration::Vibrate(kFootstepVibrateMs);
  SoundController* sound = SoundController::Instance();
  if (!sound) return;
  // With a baseline of 4, speed 3 plays SLOW, exactly 4 plays the normal step and 5 plays nothing.
  // The equality holds only if speedMove is restored to the very value of startSpeed.
  if (speedMove < startSpeed) {
    sound->PlayOneShotClipByName(SoundController::SLOW);
  } else if (speedMove == startSpeed) {
    sound->PlayOneShotClipByName(isSlice ? SoundController::SLICE_SFX : SoundController::RUN);
  }
}

void PlayerController::SetAnimation(std::string_view name, bool loop, bool clearTrack, bool resetBone) {
  if (!anim) return;
  // Clearing and resetting come before the new animation is set; clearing afterwards would remove
  // it.
  if (clearTrack) anim->AnimationState().ClearTracks();
  if (resetBone) anim->Skeleton().SetToSetupPose();
  anim->AnimationState().SetAnimation(0, name, loop);
}

void PlayerController::SetSkin(std::string_view skinName, bool isSaveSkin) {
  if (anim) anim->SetSkin(skinName);
  if (isSaveSkin) {
    if (DataManager* dm = DataManager::Instance()) dm->Rules().WearPlayerSkin(std::string(skinName));
    return;
  }
  if (!unlockSkinVfx) return;
  unlockSkinVfx->gameObject()->SetActive(true);
  unlockSkinVfx->Play();
  engine::Tweens::DelayedCall(kTryOnVfxSeconds, [vfx = unlockSkinVfx] {
    if (vfx) vfx->gameObject()->SetActive(false);
  });
}

void PlayerController::SetTimeScaleAnim(float value) {
  if (anim) anim->timeScale = value;
}

void PlayerController::SetActiveCollider(bool active) {
  if (coll) coll->SetEnabled(active);
}

}  // namespace game
