#pragma once
// ChangeVelocityObject: a speed zone. While the cat is inside, its running speed is changed by
// `bonusSpeed` (negative slows it down); leaving gives the bonus back.

#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class ChangeVelocityObject : public NPC {
  ENGINE_COMPONENT(ChangeVelocityObject)

  /// World units per second added to the cat's speed while inside.
  float bonusSpeed = 0;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  /// "bonusSpeed": the speed added inside.
  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace game
