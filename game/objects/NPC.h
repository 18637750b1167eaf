#pragma once
// NPC: the base of every road object (and of the watcher). It carries the template's kind id,
// its place along the road and the operations the level builder and the controller drive.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "game/data/GameEnums.h"
#include "game/data/Milestone.h"

namespace game {

class NPC : public engine::Behaviour {
 public:
  /// An object further than this behind the player goes back to its pool.
  static constexpr float kDespawnDistanceBehind = 15.0f;

  int32_t id = 0;
  float distance = 0;
  NpcType type = NpcType::obstacle;

  /// The object's main action: used, touched or triggered.
  virtual void OnAction() {}
  /// Puts the object in its starting state.
  virtual void OnInit() {}
  /// Places the object at the placement's distance (local x under its container).
  virtual void InitData(const Milestone& level) { InitData(level.distance); }
  virtual void InitData(float d);
  /// Stops whatever the object is doing when the level ends.
  virtual void OnDisableObject() {}
  /// Reads the authored fields of a template file ("fields" of content/templates); unknown keys
  /// are ignored.
  virtual void ReadFields(const nlohmann::json& /*fields*/) {}

  /// Tells the trace that this object's mechanic has just shown in play (a coin taken, a switch
  /// pressed, a bird flown): `tiptoe verify-levels` counts these per kind.
  void ReportMechanic() const;

  /// The per-frame check that gives objects left behind back to the pool. Subclasses that
  /// override Update call it.
  void Update() override { DespawnIfLeftBehind(); }

 protected:
  void DespawnIfLeftBehind();

 private:
  /// The placements (this object's and the cat's) the last check was made on: while neither
  /// changes, neither can its answer, and a road at rest costs no look at either place.
  std::uint64_t checkedAt_ = 0, checkedCatAt_ = 0;
};

}  // namespace game
