#pragma once
// SlipObject: a slippery patch. While the cat stands on it (the screen held) the road slides it
// back at `sliceSpeed`; running across it adds nothing. Its footsteps slip while it is on it.

#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class SlipObject : public NPC {
  ENGINE_COMPONENT(SlipObject)

  /// World units per second the patch slides a standing cat back.
  float sliceSpeed = 0;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  /// "sliceSpeed": the sliding speed.
  void ReadFields(const nlohmann::json& fields) override;

 private:
  bool slid_ = false;  ///< this visit has slid the cat back already
};

}  // namespace game
