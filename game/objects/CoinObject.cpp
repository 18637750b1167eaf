/*
 * Pays for a coin on contact and leaves the timing of its return to the pool to the "take"
 * animation. OnEnable starts "idle", the trigger calls OnAction, and the completion callback
 * registered in Awake despawns the object.
 */
#include "game/objects/CoinObject.h"

#include "game/data/DataManager.h"
#include "game/data/JsonFields.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/SmartPool.h"
#include "game/platform/SoundController.h"

namespace game {

void CoinObject::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (!anim) return;
  anim->OnComplete([this](const engine::TrackEntry& entry) {
    // Only the end of "take" may despawn the coin; a completed "idle" is ignored.
    if (entry.Name() != "take") return;
    if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
  });
}

void CoinObject::OnEnable() { PlayFromSetupPose("idle", true); }

void CoinObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other->GetComponent<PlayerController>()) OnAction();
}

void CoinObject::OnAction() {
  ReportMechanic();
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::GET_GOLD);
  if (DataManager* dm = DataManager::Instance()) {
    dm->Rules().CollectRoadCoin(amountCoin);
  }
  PlayFromSetupPose("take", false);
}

void CoinObject::PlayFromSetupPose(const char* name, bool loop) {
  if (!anim) return;
  // Without the reset, bones turned by "take" could stay turned in a reused coin's "idle".
  anim->AnimationState().ClearTracks();
  anim->Skeleton().SetToSetupPose();
  anim->AnimationState().SetAnimation(0, name, loop);
}

void CoinObject::ReadFields(const nlohmann::json& fields) {
  // A missing or non-integer value, 2.0 included, leaves amountCoin unchanged.
  if (auto it = fields.find("amountCoin"); it != fields.end() && it->is_number_integer())
    amountCoin = it->get<int32_t>();
}

}  // namespace game
