/*
 * Entering and leaving the patch switch the player's `isSlice`, while the stay callback does the
 * sliding and reports it once per visit through `slid_`.
 */
#include "game/objects/SlipObject.h"

#include "game/data/JsonFields.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void SlipObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (auto* player = other->GetComponent<PlayerController>()) player->isSlice = true;
}

void SlipObject::OnTriggerExit2D(engine::Collider2D* other) {
  if (auto* player = other->GetComponent<PlayerController>()) {
    player->isSlice = false;
    // Leaving ends the visit, so the next slide on this patch is reported again.
    slid_ = false;
  }
}

void SlipObject::OnTriggerStay2D(engine::Collider2D* other) {
  auto* player = other->GetComponent<PlayerController>();
  GameplayController* gc = GameplayController::Instance();
  // A running cat is skipped here; if it stops while still on the patch, the next stay callback
  // starts the slide.
  if (player && gc && gc->IsPlaying() && !gc->HasDetected() && !player->IsMoving()) {
    if (!slid_) ReportMechanic();
    slid_ = true;
    gc->MoveRelativeToThePlayer(-sliceSpeed);
  }
}

void SlipObject::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("sliceSpeed"); it != fields.end() && it->is_number()) sliceSpeed = it->get<float>();
}

}  // namespace game
