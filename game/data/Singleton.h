#pragma once
// Singleton<T>: the single-instance base of the scene's long-lived controllers (the gameplay
// controller, the interface controller, the ad controller, the pool...).
//
// `Instance()` finds the registered instance, or else a live T in the loaded scene, and never
// creates one: a query (a distance, a flag) adds nothing to the scene, and the caller checks for
// null. `GetOrCreate()` is the creation on first use: it creates an empty object carrying a new T
// when none is found. The wake registers the waking object; a later object of the same type
// replaces an earlier one, which is not destroyed. A class may replace the wake without calling
// this one: it is then registered by the first search.
//
// Set `dontDestroyOnLoad` before the object wakes (build the object inactive, set the field,
// activate it) to keep it across scene loads.

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  bool dontDestroyOnLoad = false;

  /// The registered instance or a live T in the scene; null when there is none.
  static T* Instance() {
    if (T* live = _instance.Get(); live && !live->gameObject()->isDestroying()) return live;
    if (!engine::Engine::Exists()) return nullptr;
    if (T* found = engine::Engine::Get().FindObjectOfType<T>()) _instance = found;
    return _instance.Get();
  }

  /// The instance, created on an empty object of its own when none exists; null only when no
  /// engine runs.
  static T* GetOrCreate() {
    if (T* found = Instance()) return found;
    if (!engine::Engine::Exists()) {
      engine::Log::Error("Singleton::GetOrCreate called with no engine running");
      return nullptr;
    }
    engine::GameObject* host = engine::GameObject::Create("");
    T* made = host->AddComponent<T>();
    host->name = made->TypeName();
    _instance = made;
    return made;
  }

  void Awake() override {
    _instance = static_cast<T*>(this);
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
  }

 protected:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
