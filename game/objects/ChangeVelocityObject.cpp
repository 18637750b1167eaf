/*
 * Changes the cat's speed between entering and leaving a trigger zone, ignoring colliders without
 * a PlayerController.
 */
#include "game/objects/ChangeVelocityObject.h"

#include <nlohmann/json.hpp>

#include "game/data/RoadObjectIds.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/SoundController.h"

namespace game {

void ChangeVelocityObject::OnTriggerEnter2D(engine::Collider2D* other) {
  auto* player = other->GetComponent<PlayerController>();
  if (!player) return;
  ReportMechanic();
  // Adding instead of setting lets zones overlap: 4 with bonuses of 2 and -1 gives 5, and leaving
  // them in either order returns to 4. This needs bonusSpeed to stay the same between entry and
  // exit.
  player->speedMove += bonusSpeed;
  if (id == RoadObjectId::kSpeedZone) player->SetAnimation("run", true);  // the speed zone restarts the run
  if (bonusSpeed > 0)
    if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::SPEED_UP);
}

void ChangeVelocityObject::OnTriggerExit2D(engine::Collider2D* other) {
  auto* player = other->GetComponent<PlayerController>();
  if (!player) return;
  player->speedMove -= bonusSpeed;
  if (id == RoadObjectId::kSpeedZone) player->SetAnimation("run", true);
}

void ChangeVelocityObject::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("bonusSpeed"); it != fields.end() && it->is_number()) bonusSpeed = it->get<float>();
}

}  // namespace game
