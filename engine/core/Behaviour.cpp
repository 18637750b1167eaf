/*
 * Turns an object's activity and the enabled flag into lifecycle calls. SetEnabled goes through
 * RefreshState, which compares the wanted state with on_ and queues a first Start with the engine.
 * RunDestroy ends the cycle by setting destroyed_, after which RefreshState does nothing and no
 * coroutine starts.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
  if (Engine::Exists()) Engine::Get().Routines().StopAll(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshState();
}

void Behaviour::RefreshState() {
  GameObject* go = gameObject();
  if (!go || destroyed_) return;
  if (go->activeInHierarchy() && !awoken_) {
    awoken_ = true;
    Awake();
  }
  // Read afresh, since Awake may have disabled, deactivated or destroyed this behaviour.
  bool want = enabled_ && go->activeInHierarchy() && !destroyed_;
  if (want && !on_) {
    // Set before the callback, so a SetEnabled made inside OnEnable compares against the new state
    // and can switch it off again.
    on_ = true;
    HierarchyChanges::Note();
    OnEnable();
    if (!started_ && Engine::Exists()) Engine::Get().QueueStart(this);
  } else if (!want && on_) {
    on_ = false;
    HierarchyChanges::Note();
    OnDisable();
  }
}

void Behaviour::RunDestroy() {
  if (destroyed_) return;
  if (on_) {
    on_ = false;
    HierarchyChanges::Note();
    OnDisable();
  }
  destroyed_ = true;
  if (Engine::Exists()) Engine::Get().Routines().StopAll(this);
  if (awoken_) OnDestroy();
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed_) {
    Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive", name());
    return 0;
  }
  return Engine::Get().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  if (id != 0 && Engine::Exists()) Engine::Get().Routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
  if (Engine::Exists()) Engine::Get().Routines().StopAll(this);
}

}  // namespace engine
