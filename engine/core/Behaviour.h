#pragma once
// Behaviour: a component with the lifecycle of the component engines mobile games are built on.
//   Awake      once, on the first activation of its object (even when the behaviour is disabled)
//   OnEnable   every time it becomes enabled and active
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  every time it stops being enabled and active; OnDestroy once, if it was awake

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  /// A copy keeps `enabled` and nothing of the lifecycle or the routines.
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  /// Brings the lifecycle in line with the object's state (idempotent).
  void RefreshState();
  void RunDestroy();

  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int index_ = -1;  ///< index in the engine's behaviour list
};

}  // namespace engine
