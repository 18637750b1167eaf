/*
 * Hands out instances of one prefab, reusing the most recently returned one first and creating a
 * new one only when no live instance is waiting.
 */
#include "game/objects/Pool.h"

#include <algorithm>

#include "game/objects/PoolIdentify.h"

namespace game {

Pool::Pool(const engine::GameObject* p, int initialCapacity) : prefab(const_cast<engine::GameObject*>(p)) {
  inactive.reserve(static_cast<size_t>(std::max(0, initialCapacity)));
}

engine::GameObject* Pool::CreateInstance(engine::Transform* parent) {
  engine::GameObject* obj = engine::Instantiate(prefab.Get(), parent);
  // Numbers always have at least two digits: "_00" .. "_09", then "_10".
  obj->name = prefab->name + (nextId < 10 ? "_0" : "_") + std::to_string(nextId);
  ++nextId;
  // The instance keeps a link to this pool, so the pool must stay at the same address while its
  // instances are in use.
  obj->AddComponent<PoolIdentify>()->pool = this;
  return obj;
}

engine::GameObject* Pool::Spawn(engine::Transform* parent) {
  engine::GameObject* obj = nullptr;
  bool fresh = false;
  // Instances destroyed by the scene are dropped from the stack silently.
  while (!obj && !inactive.empty()) {
    obj = inactive.back().Get();
    inactive.pop_back();
  }
  if (!obj) {
    obj = CreateInstance(parent);
    fresh = true;
  }
  if (!fresh) obj->transform()->SetParent(parent, true);
  obj->SetActive(true);
  return obj;
}

void Pool::Despawn(engine::GameObject* instance) {
  // An instance returned twice is stacked once; a duplicate entry would let two Spawn calls hand
  // out the same object.
  bool held = std::any_of(inactive.begin(), inactive.end(), [&](const auto& r) { return r.Get() == instance; });
  if (!held) inactive.push_back(instance);
  instance->SetActive(false);
}

}  // namespace game
