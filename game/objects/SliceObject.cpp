/*
 * While the cat overlaps the strip in undetected play, the stay callback drags it back, and
 * `carried_` limits the trace report to one per visit.
 */
#include "game/objects/SliceObject.h"

#include "game/data/JsonFields.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void SliceObject::OnTriggerStay2D(engine::Collider2D* other) {
  GameplayController* gc = GameplayController::Instance();
  if (other->GetComponent<PlayerController>() && gc && gc->IsPlaying() && !gc->HasDetected()) {
    if (!carried_) ReportMechanic();
    carried_ = true;
    // The speed is negated, so a positive `sliceSpeed` pushes the cat back and a negative one
    // forward.
    gc->MoveRelativeToThePlayer(-sliceSpeed);
  }
}

void SliceObject::OnTriggerExit2D(engine::Collider2D* other) {
  if (other->GetComponent<PlayerController>()) carried_ = false;
}

void SliceObject::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("sliceSpeed"); it != fields.end() && it->is_number()) sliceSpeed = it->get<float>();
}

}  // namespace game
