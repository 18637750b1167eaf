#include "engine/core/GameObject.h"

#include "engine/core/HierarchyChanges.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name : kNone;
}

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
  if (!t) t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order; the transform, first in the list, goes last. A dying
  // component that looks up its neighbours must not be handed one already gone.
  while (!components_.empty()) {
    ForgetLookups();
    components_.pop_back();
  }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), nullptr, parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(t)));
  return Engine::Get().AddObject(std::move(go), parent);
}

GameObject* GameObject::CreateTemplate(std::string name, std::unique_ptr<Transform> t) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(t)));
  go->isTemplate_ = true;
  GameObject* raw = go.get();
  Engine::Get().templates_.push_back(std::move(go));
  return raw;
}

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // Index loop: a behaviour may add components when told.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

bool GameObject::ComputeActive() const {
  if (!activeSelf_ || destroyPending_ || constructing_) return false;
  Transform* p = transform_->parent();
  return p ? p->gameObject()->activeInHierarchy_ : !isTemplate_;
}

void GameObject::CollectActivityChanges(std::vector<GameObject*>& changed) {
  bool now = ComputeActive();
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  HierarchyChanges::Note();
  changed.push_back(this);
  for (Transform* k : transform_->children()) k->gameObject()->CollectActivityChanges(changed);
}

void GameObject::RefreshActive() {
  // The whole subtree takes its new state first, so a wake that searches its children finds
  // them active; then the lifecycle runs, parents before children.
  std::vector<GameObject*> changed;
  CollectActivityChanges(changed);
  if (changed.empty()) return;
  std::vector<Ref<GameObject>> handles(changed.begin(), changed.end());
  for (const Ref<GameObject>& h : handles) {
    GameObject* g = h.Get();
    if (!g || g->activeInHierarchy_ || !Engine::Exists()) continue;
    // Deactivation stops every routine hosted on the object.
    for (const auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Engine::Get().Routines().StopAll(b);
  }
  for (const Ref<GameObject>& h : handles) {
    // Index loops: Awake and OnEnable may add components or children, or destroy objects.
    GameObject* g = h.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) b->RefreshState();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    Engine::Get().RegisterBehaviour(b);
    b->RefreshState();
  }
}

void GameObject::RemoveComponentNow(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it)
    if (it->get() == c) {
      ForgetLookups();
      components_.erase(it);
      return;
    }
}

void Destroy(GameObject* go) {
  if (!go || go->destroyPending_ || !Engine::Exists()) return;
  Engine::Get().destroyQueue_.push_back(go);
  // Marked at once so the game's "is being destroyed" checks see it; the lifecycle runs at the
  // end of the frame.
  go->destroyPending_ = true;
}

void Destroy(Component* c) {
  if (!c || !Engine::Exists()) return;
  if (c == c->transform()) {
    Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  Engine::Get().componentDestroyQueue_.push_back(c);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  Engine& e = Engine::Get();
  GameObject* copy;
  {
    CloneContext ctx;
    copy = e.CloneTree(original, parent, ctx);
    ctx.Remap();
  }
  std::vector<GameObject*> stack{copy};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->constructing_ = false;
    for (Transform* k : g->transform()->children()) stack.push_back(k->gameObject());
  }
  copy->RefreshActive();
  return copy;
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  go->transform()->root()->gameObject()->persistent_ = true;
}

}  // namespace engine
