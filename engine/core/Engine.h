#pragma once
// Engine: the objects of the running game and the frame loop that drives them (Game Loop and
// Update Method). One Engine exists at a time; Engine::Get() reaches it.
//
// One Frame(dt):
//   1 input poll   2 fixed steps from the scaled-time accumulator (FixedUpdate, physics,
//   trigger callbacks, fixed-step routines; none while timeScale is 0)   3 the subsystems'
//   input routing (the interface's pointer events), then Update
//   4 routines (next frame, seconds, realtime, until/while)   5 tweens   6 LateUpdate
//   7 render   8 end-of-frame routines   9 deferred destroys, then a pending scene load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace engine {

class Behaviour;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();
  /// Different for every engine of the process, even one built where an earlier one stood:
  /// caches of engine objects key on it.
  std::uint64_t serial() const { return serial_; }

  void Frame(float dt);
  bool InFrame() const { return inFrame_; }
  /// The next frame's fixed steps fall as they do in a fresh engine's first frame: one run after
  /// another in the same process steps its physics as each would alone.
  void RestartFixedSteps() { accumulator_ = 0; }

  /// The frame's share of the next fixed step: the scaled time gathered towards it over the
  /// step's length, in [0, 1). Drawing blends the last step's motion by it.
  float stepShare() const;

  RoutineScheduler& Routines() { return routines_; }
  TweenManager& Tweens() { return tweens_; }

  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T& GetOrAddSubsystem(Args&&... args) {
    if (T* t = GetSubsystem<T>()) return *t;
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    AddSubsystem(std::move(s));
    return ref;
  }
  void AddSubsystem(std::unique_ptr<Subsystem> s);

  /// Runs `fn` on the main thread at the start of the next frame. Safe from any thread.
  void Post(std::function<void()> fn);

  template <class T>
  T* FindObjectOfType() const {
    for (const auto& go : objects_)
      if (go && go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& go : objects_)
      if (go && go->activeInHierarchy())
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }
  /// Every live scene object (not templates), in creation order.
  std::vector<GameObject*> AllObjects() const;
  /// The first live scene object, in creation order, for which `match` holds; null when none.
  template <class F>
  GameObject* FindObject(F&& match) const {
    for (const auto& go : objects_)
      if (go && match(*go)) return go.get();
    return nullptr;
  }
  /// Calls fn on every behaviour, on or off, in creation order.
  template <class F>
  void ForEachBehaviour(F&& fn) const {
    for (Behaviour* b : behaviours_)
      if (b) fn(b);
  }
  /// Calls fn on every behaviour that is enabled and active (application events).
  void ForEachActiveBehaviour(const std::function<void(Behaviour*)>& fn);
  int BehaviourCount() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend GameObject* Instantiate(const GameObject*, Transform*);

  struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
    Event<const std::string&, const std::string&> changed;
  };

  GameObject* AddObject(std::unique_ptr<GameObject> go, Transform* parent);
  void RegisterBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b) { pendingStart_.push_back(b); }
  void RunStarts();
  void SortSubsystems();
  void FixedStep();
  /// Calls the phase's method on each behaviour of its list that is on and started, in creation
  /// order, and drops from the list those whose class showed it does nothing there.
  void RunPhase(Behaviour::Phase phase);
  /// Takes `b` out of the engine's lists before its memory goes.
  void Unregister(Behaviour* b);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void FlushDestroys();
  void Compact();
  void PerformSceneLoad(const std::string& name);
  void AdvanceAsyncLoads();
  GameObject* CloneTree(const GameObject* original, Transform* parent, CloneContext& ctx);

  static inline Engine* current_ = nullptr;
  static inline std::uint64_t nextSerial_ = 1;
  std::uint64_t serial_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Behaviour*> behaviours_;
  /// Per phase, the behaviours that may do something in it (a null is one gone since).
  std::vector<Behaviour*> phases_[Behaviour::kPhaseCount];
  std::vector<Behaviour*> pendingStart_, startBatch_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  SceneState scenes_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_, running_;
  double accumulator_ = 0;
  bool inFrame_ = false;
  bool needsCompact_ = false;
  bool needsSort_ = false;
};

}  // namespace engine
