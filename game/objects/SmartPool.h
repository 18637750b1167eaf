#pragma once
// SmartPool: the template-keyed object pools of the road objects and the flying gold icons.
// Callers borrow an instance between Spawn and Despawn and never destroy it.

#include <map>
#include <memory>
#include <string_view>

#include "game/data/Singleton.h"
#include "game/objects/Pool.h"

namespace game {

class SmartPool : public Singleton<SmartPool> {
  ENGINE_COMPONENT(SmartPool)

  /// The capacity of a pool created on demand by Spawn.
  static constexpr int DEFAULT_POOL_SIZE = 5;

  SmartPool() = default;
  /// A copy owns no pools.
  SmartPool(const SmartPool& o) : Singleton<SmartPool>(o) {}

  /// Registers a pool for a live template that has none yet; creates no instance.
  void Init(const engine::GameObject* prefab, int capacity);
  engine::GameObject* Spawn(const engine::GameObject* prefab, engine::Transform* parent);
  template <class T>
  T* Spawn(const T* prefab, engine::Transform* parent) {
    engine::GameObject* go = Spawn(prefab->gameObject(), parent);
    return go ? go->template GetComponent<T>() : nullptr;
  }
  /// Parks a pooled instance under Container(); an object that is not pooled is only deactivated.
  void Despawn(engine::GameObject* instance);
  /// Leaves `count` free instances of the template in its pool.
  void Preload(const engine::GameObject* prefab, int count);
  /// Preload for every template of a resource folder, in the loader's order.
  void PreloadResource(std::string_view folder, int count);

  engine::Transform* Container() { return transform(); }
  const Pool* PoolOf(const engine::GameObject* prefab) const;

 private:
  std::unique_ptr<std::map<const engine::GameObject*, std::unique_ptr<Pool>>> pools;
};

}  // namespace game
