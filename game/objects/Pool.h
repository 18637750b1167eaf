#pragma once
// Pool: the free instances of one template (Object Pool). Instances are never destroyed by the
// pool and the pool never shrinks.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Pool {
 public:
  Pool(const engine::GameObject* prefab, int initialCapacity);

  /// A free instance (or a new one) under `parent`, active.
  engine::GameObject* Spawn(engine::Transform* parent);
  /// Back on the free stack (once, however often it is given back) and inactive.
  void Despawn(engine::GameObject* instance);

  int nextId = 0;
  std::vector<engine::Ref<engine::GameObject>> inactive;  ///< a stack: the back is the top
  engine::Ref<engine::GameObject> prefab;

 private:
  engine::GameObject* CreateInstance(engine::Transform* parent);
};

}  // namespace game
