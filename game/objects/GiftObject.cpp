/*
 * Runs the show that follows a touched gift box as a chain of delayed calls made from static
 * functions, so no step needs the box itself. OnAction picks an item at random, holds play and
 * stops time. ShowPlayerSkin or ShowEnermyItem then freezes the character not being dressed and
 * puts the item on the other. Both end in ResumePlay, which lifts the hold. Without a candidate or
 * a controller nothing is frozen, and the box is still handed to the pool.
 */
#include "game/objects/GiftObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/data/DataManager.h"
#include "game/data/ItemData.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/objects/SmartPool.h"
#include "game/platform/SoundController.h"

namespace game {

namespace {
constexpr const char* kNoGiftLeft = "het skin roi`";

void PlayOneShot(const char* clip) {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(clip);
}

// The show outlives the box and may outlive the scene: every step looks the actors up afresh.
PlayerController* Player() {
  GameplayController* gc = GameplayController::Instance();
  return gc ? gc->Player() : nullptr;
}

Enermy* Watcher() {
  GameplayController* gc = GameplayController::Instance();
  return gc ? gc->Watcher() : nullptr;
}
}  // namespace

void GiftObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other->GetComponent<PlayerController>()) OnAction();
}

std::vector<const ItemData*> GiftObject::Candidates() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->Rules().UnownedShopItems() : std::vector<const ItemData*>{};
}

void GiftObject::OnAction() {
  ReportMechanic();
  PlayOneShot(SoundController::CLAIM_CASE);
  std::vector<const ItemData*> candidates = Candidates();
  GameplayController* gc = GameplayController::Instance();
  if (candidates.empty()) {
    engine::Log::Error(kNoGiftLeft);
  } else if (gc) {
    const ItemData* pick =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    gc->KeepGiftItem(pick);
    gc->HoldPlay(true);
    if (PlayerController* player = Player(); player && player->audioSource) player->audioSource->Pause();
    // The show's delayed calls have to count unscaled time: on scaled time none would fire, and
    // ResumePlay would not be reached.
    engine::Time::timeScale = 0;
    if (pick->type == ItemType::PlayerSkin) {
      ShowPlayerSkin(*pick);
    } else {
      ShowEnermyItem(*pick);
    }
  }
  if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
}

void GiftObject::ShowPlayerSkin(const ItemData& item) {
  // A timed look in progress waits while this scale is 0 and goes on only when it equals 1, the
  // value set again at the end of the show.
  if (Enermy* watcher = Watcher()) watcher->SetTimeScaleAnim(0);
  PlayOneShot(SoundController::CHANGE_SKIN);
  if (PlayerController* player = Player()) player->SetSkin(item.name, false);
  engine::Tweens::DelayedCall(kShowStepSeconds, [] {
    if (Enermy* watcher = Watcher()) watcher->SetTimeScaleAnim(1);
    ResumePlay();
  });
}

void GiftObject::ShowEnermyItem(const ItemData& item) {
  if (PlayerController* player = Player()) player->SetTimeScaleAnim(0);
  if (Enermy* watcher = Watcher()) watcher->SetAnimation("start_3", false);
  // Name and type are copied because the calls run after this function has returned, when the
  // reference may no longer be valid.
  engine::Tweens::DelayedCall(kShowStepSeconds, [name = item.name, type = item.type] {
    PlayOneShot(SoundController::CHANGE_SKIN);
    // Passing false makes this a preview: the item is worn but not saved as the player's choice.
    if (Enermy* watcher = Watcher()) watcher->CreateEnermySkin(name, type, false);
    engine::Tweens::DelayedCall(kShowStepSeconds, [] {
      if (PlayerController* player = Player()) player->SetTimeScaleAnim(1);
      if (Enermy* watcher = Watcher()) watcher->SetAnimation("hide", false);
      ResumePlay();
    });
  });
}

void GiftObject::ResumePlay() {
  engine::Time::timeScale = 1;
  GameplayController* gc = GameplayController::Instance();
  PlayerController* player = Player();
  if (SoundController* sound = SoundController::Instance(); sound && player && player->audioSource)
    sound->PlayObjectSound(player->audioSource.Get(), SoundController::PLAYER_RUN, true);
  if (gc) gc->HoldPlay(false);
}

}  // namespace game
