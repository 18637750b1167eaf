/*
 * Keeps one Pool per template, keyed by the template's address, and routes instances home through
 * the PoolIdentify they carry. Spawn creates a missing pool on demand, so preloading is optional;
 * whichever call registers a template first fixes its capacity.
 */
#include "game/objects/SmartPool.h"

#include "game/objects/PoolIdentify.h"
#include "game/objects/TemplateLibrary.h"

namespace game {

void SmartPool::Init(const engine::GameObject* prefab, int capacity) {
  if (!pools) pools = std::make_unique<std::map<const engine::GameObject*, std::unique_ptr<Pool>>>();
  if (!prefab || prefab->isDestroying()) return;
  if (pools->count(prefab) == 0) pools->emplace(prefab, std::make_unique<Pool>(prefab, capacity));
}

engine::GameObject* SmartPool::Spawn(const engine::GameObject* prefab, engine::Transform* parent) {
  Init(prefab, DEFAULT_POOL_SIZE);
  // Init has made the map by now even for a null template, so `pools` can be dereferenced.
  auto it = pools->find(prefab);
  return it == pools->end() ? nullptr : it->second->Spawn(parent);
}

void SmartPool::Despawn(engine::GameObject* instance) {
  if (!instance) return;
  auto* id = instance->GetComponent<PoolIdentify>();
  if (!id || !id->pool) {
    instance->SetActive(false);
    return;
  }
  instance->transform()->SetParent(Container(), true);
  id->pool->Despawn(instance);
}

void SmartPool::Preload(const engine::GameObject* prefab, int count) {
  Init(prefab, count);
  // All are held before the first is returned; giving each back at once would let the next Spawn
  // reuse it.
  std::vector<engine::GameObject*> held;
  for (int i = 0; i < count; ++i) held.push_back(Spawn(prefab, nullptr));
  for (engine::GameObject* go : held) Despawn(go);
}

void SmartPool::PreloadResource(std::string_view folder, int count) {
  for (engine::GameObject* t : TemplateLibrary::LoadFolder(folder)) Preload(t, count);
}

const Pool* SmartPool::PoolOf(const engine::GameObject* prefab) const {
  if (!pools) return nullptr;
  auto it = pools->find(prefab);
  return it == pools->end() ? nullptr : it->second.get();
}

}  // namespace game
