#pragma once
// UniqueSingleton<T>: the single-instance base of controllers that must exist exactly once for
// the whole run (the data manager, the sound controller, the Halloween switch).
//
// The first object to wake is the instance; any later one destroys its own object on waking and
// does nothing more. `Instance()` never searches or creates: it is null until the first wake.
// A derived wake calls this one first and goes on only when `IsTheInstance()`.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class UniqueSingleton : public engine::Behaviour {
 public:
  bool dontDestroyOnLoad = false;

  static T* Instance() { return _instance.Get(); }

  void Awake() override {
    if (T* live = _instance.Get(); live && live != this && !live->gameObject()->isDestroying()) {
      engine::Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
  }

 protected:
  /// True when this object is the registered instance (false for a duplicate that is going).
  bool IsTheInstance() const { return _instance.Get() == this; }

  static inline engine::Ref<T> _instance;
};

}  // namespace game
