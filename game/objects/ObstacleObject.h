#pragma once

#include "game/objects/NPC.h"

namespace game {

/// A passive road object: it stands in the way and stops the cone's rays if on its layers.
class ObstacleObject : public NPC {
  ENGINE_COMPONENT(ObstacleObject)
  void Start() override { OnInit(); }
  void OnAction() override {}
  void OnInit() override {}
  void InitData(const Milestone& level) override { NPC::InitData(level); }
  using NPC::InitData;
};

}  // namespace game
