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
  float dx = transform()->position().x - gc->Player()->transform()->position().x;
  if (std::fabs(dx) <= kDespawnDistanceBehind || dx >= 0) return;
  if (SmartPool* pool = SmartPool::Instance()) pool->Despawn(gameObject());
}

}  // namespace game
