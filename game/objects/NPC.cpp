/*
 * Shared behaviour of the road objects: placing along x, reporting to the trace, and going back to
 * the pool once the cat has left them behind.
 */
#include "game/objects/NPC.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/SmartPool.h"

namespace game {

void NPC::InitData(float d) {
  distance = d;
  transform()->SetLocalPosition({d, transform()->localPosition().y, transform()->localPosition().z});
}

void NPC::ReportMechanic() const {
  engine::Trace::EmitWith("mechanic", [&] { return engine::Trace::Fields{{"id", id}, {"obj", gameObject()->name}}; });
}

void NPC::DespawnIfLeftBehind() {
  GameplayController* gc = GameplayController::Instance();
  if (!gc || !gc->Player()) return;
  const engine::Transform* self = transform();
  const engine::Transform* cat = gc->Player()->transform();
  // Both counters must match: the gap changes when either side moves.
  if (self->placementChanges() == checkedAt_ && cat->placementChanges() == checkedCatAt_) return;
  float dx = self->position().x - cat->position().x;
  // With the limit at 15, a gap of -15 or +20 keeps the object and -16 despawns it.
  if (std::fabs(dx) <= kDespawnDistanceBehind || dx >= 0) {
    checkedAt_ = self->placementChanges();
    checkedCatAt_ = cat->placementChanges();
    return;
  }
  if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
}

}  // namespace game
