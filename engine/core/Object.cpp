/*
 * Gives each Object its life token and id, and tracks handles during cloning. The destructor marks
 * the shared token dead. Clone contexts nest per thread, each restoring the previous one, so they
 * must be destroyed in reverse order.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
thread_local CloneContext* g_cloneContext = nullptr;
}  // namespace

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) {}

// Delegates to the default constructor, so a copy shares neither token nor id.
Object::Object(const Object&) : Object() {}

Object::~Object() { token_->alive = false; }

CloneContext::CloneContext() : previous_(g_cloneContext) { g_cloneContext = this; }

CloneContext::~CloneContext() { g_cloneContext = previous_; }

CloneContext* CloneContext::Current() { return g_cloneContext; }

void CloneContext::Unregister(RefBase* ref) {
  auto it = std::find(refs_.begin(), refs_.end(), ref);
  if (it != refs_.end()) refs_.erase(it);
}

void CloneContext::Remap() {
  // The context must not record the handles it rewrites.
  g_cloneContext = previous_;
  // Handles to objects outside the cloned tree match no pair and keep their target.
  for (RefBase* ref : refs_) {
    const Object* target = ref->RawObject();
    if (!target) continue;
    for (const Pair& p : map_) {
      if (p.original == target) {
        ref->Retarget(p.copy);
        break;
      }
    }
  }
  refs_.clear();
  g_cloneContext = this;
}

}  // namespace engine
