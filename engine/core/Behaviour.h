#pragma once
// Behaviour: a component with the lifecycle of the component engines mobile games are built on.
//   Awake      once, on the first activation of its object (even when the behaviour is disabled)
//   OnEnable   every time it becomes enabled and active
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  every time it stops being enabled and active; OnDestroy once, if it was awake
//
// The engine calls FixedUpdate, Update and LateUpdate only on behaviours whose class gives them
// something to do: the base versions, which do nothing, tell it so the first time they run, and
// the behaviour is not visited in that phase again. An override therefore never calls the base.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  /// A copy keeps `enabled` (and what its class does per frame) and nothing of the lifecycle or
  /// the routines.
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), idlePhases_(o.idlePhases_) {}
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return on_; }

  /// Runs `routine` until its first wait, then from the engine's frame; it stops when this
  /// object is deactivated or destroyed. Starting on an inactive object logs an error.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { idlePhases_ |= PhaseBit(kFixedUpdatePhase); }
  virtual void Update() { idlePhases_ |= PhaseBit(kUpdatePhase); }
  virtual void LateUpdate() { idlePhases_ |= PhaseBit(kLateUpdatePhase); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  /// The object's layer changed (GameObject::SetLayer).
  virtual void OnLayerChanged() {}

 private:
  friend class Engine;
  friend class GameObject;
  /// The per-frame calls, each with its own list of behaviours in the engine.
  enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kPhaseCount };
  static constexpr std::uint8_t PhaseBit(Phase p) { return static_cast<std::uint8_t>(1u << p); }
  bool IsIdleIn(Phase p) const { return (idlePhases_ & PhaseBit(p)) != 0; }
  /// Brings the lifecycle in line with the object's state (idempotent).
  void RefreshState();
  void RunDestroy();

  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::uint8_t idlePhases_ = 0;  ///< the phases whose base method ran: the class does nothing there
  int index_ = -1;                ///< index in the engine's behaviour list
  int phaseIndex_[kPhaseCount] = {-1, -1, -1};  ///< index in each phase's list, or -1
};

}  // namespace engine
