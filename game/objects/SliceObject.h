#pragma once
// SliceObject: a sliding strip. While the cat is on it, running or standing, the road moves it
// by `sliceSpeed` back along the road, on top of its own running.

#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class SliceObject : public NPC {
  ENGINE_COMPONENT(SliceObject)

  /// World units per second the strip carries the cat back.
  float sliceSpeed = 0;

  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  /// "sliceSpeed": the sliding speed.
  void ReadFields(const nlohmann::json& fields) override;

 private:
  bool carried_ = false;  ///< this visit has carried the cat already
};

}  // namespace game
