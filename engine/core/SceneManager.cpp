/*
 * Switches scenes by name through registered builders, with all state held in the engine. A plain
 * load runs at once, or is left pending when a frame is in progress; an async load joins a queue
 * that the engine advances. The switch itself clears the old objects, runs the builder and then
 * announces the change.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
  // Registering a name again replaces its builder.
  Engine::Get().scenes_.builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
  auto& b = Engine::Get().scenes_.builders;
  return b.find(name) != b.end();
}

void SceneManager::LoadScene(std::string_view name) {
  Engine& e = Engine::Get();
  if (!IsRegistered(name)) {
    Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
    return;
  }
  if (e.InFrame()) {
    // There is one pending slot, so the last request made in a frame replaces earlier ones.
    e.scenes_.pending = std::string(name);
  } else {
    e.PerformSceneLoad(std::string(name));
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
    // Marked done so that code polling isDone() does not wait forever; progress stays 0.
    op->done_ = true;
    return op;
  }
  op->scene_ = std::string(name);
  op->requestedFrame_ = Time::frameCount;
  Engine::Get().scenes_.async.push_back(op);
  return op;
}

const std::string& SceneManager::GetActiveSceneName() { return Engine::Get().scenes_.active; }

Event<const std::string&, const std::string&>& SceneManager::activeSceneChanged() {
  return Engine::Get().scenes_.changed;
}

void Engine::AdvanceAsyncLoads() {
  auto& ops = scenes_.async;
  if (ops.empty()) return;
  // One scene at a time, in request order; each is "loaded" a frame after it was asked for.
  auto op = ops.front();
  if (Time::frameCount <= op->requestedFrame_) return;
  op->progress_ = 0.9f;
  // An operation held back here also holds up every one queued behind it.
  if (!op->allowSceneActivation) return;
  // Removed before the load, so the queue is already consistent if the builder requests another
  // async load; the local pointer keeps the operation alive.
  ops.erase(ops.begin());
  PerformSceneLoad(op->scene_);
  op->progress_ = 1;
  op->done_ = true;
}

void Engine::PerformSceneLoad(const std::string& name) {
  auto it = scenes_.builders.find(name);
  if (it == scenes_.builders.end()) return;
  FlushDestroys();
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    // Only parentless objects are tested, so a child's own persistent flag is not consulted here.
    if (go && !go->transform()->parent() && !go->isPersistent()) DestroyNow(go);
  }
  Compact();
  std::string old = scenes_.active;
  scenes_.active = name;
  // A copy, because the builder may register its own name again and replace the stored function
  // while it runs.
  SceneManager::Builder builder = it->second;
  builder();
  Trace::EmitWith("scene", [&] { return Trace::Fields{{"name", name}}; });
  scenes_.changed.Invoke(old, name);
}

}  // namespace engine
