#pragma once

#include "game/objects/NPC.h"

namespace game {

/// The finish marker. It has no behaviour: the level is won by distance, not by contact.
class FinishObj : public NPC {
  ENGINE_COMPONENT(FinishObj)
  void OnAction() override {}
  void OnInit() override {}
};

}  // namespace game
