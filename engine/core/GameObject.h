#pragma once
// GameObject: a named node of the scene with a Transform and a list of components.

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;

class GameObject : public Object {
 public:
  /// A new active object at the root of the scene (or under `parent`).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// The same with a special kind of transform (the UI's RectTransform).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    return CreateWithTransform(std::move(name), std::make_unique<TTransform>(), parent);
  }
  static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> t, Transform* parent);
  /// A template: an object outside the scene that is never awake or updated and survives scene
  /// loads; Instantiate makes live copies of it.
  static GameObject* CreateTemplate(std::string name, std::unique_ptr<Transform> t = nullptr);

  ~GameObject() override;

  std::string name;
  std::string tag;

  /// The physics layer (0..31); a change is told to the object's behaviours (OnLayerChanged).
  const int& layer() const { return layer_; }
  void SetLayer(int layer);
  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  bool isPersistent() const { return persistent_; }
  bool isDestroying() const { return destroyPending_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// The first T on this object. The answer (found or not) is remembered per type until a
  /// component comes or goes, so the lookups of every frame (the cones' hits) cost no casts.
  template <class T>
  T* GetComponent() const {
    const void* type = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = FindComponent<T>();
    lookups_.push_back({type, found});
    return found;
  }
  /// Every T on this object, in component order, without a copy: the list is remembered per
  /// type, as GetComponent's answer is, until a component comes or goes (which also ends the
  /// view handed out).
  template <class T>
  class ComponentList {
   public:
    explicit ComponentList(std::span<void* const> found) : found_(found) {}
    size_t size() const { return found_.size(); }
    bool empty() const { return found_.empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(found_[i]); }

   private:
    std::span<void* const> found_;
  };
  template <class T>
  ComponentList<T> CachedComponents() const {
    const void* type = &kLookupKey<T>;
    for (const ListLookup& l : listLookups_)
      if (l.type == type) return ComponentList<T>(l.found);
    ListLookup& l = listLookups_.emplace_back();
    l.type = type;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) l.found.push_back(t);
    return ComponentList<T>(l.found);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The first T on this object or a descendant, in hierarchy order; inactive objects are
  /// skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend void Destroy(Component*);
  friend void Destroy(GameObject*);
  friend GameObject* Instantiate(const GameObject*, Transform*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject(std::string name, std::unique_ptr<Transform> t);

  /// One address per component type, the key of the lookup cache.
  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* type;
    void* found;  ///< the T* itself (T may be an interface beside Component), or null
  };
  struct ListLookup {
    const void* type = nullptr;
    std::vector<void*> found;  ///< the T*s themselves
  };
  template <class T>
  T* FindComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void RemoveComponentNow(Component* c);
  /// Recomputes activeInHierarchy for this subtree and runs the lifecycle transitions.
  void RefreshActive();
  void CollectActivityChanges(std::vector<GameObject*>& changed);
  bool ComputeActive() const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  /// Forgets every remembered look-up: components_ changed.
  void ForgetLookups() {
    HierarchyChanges::Note();
    lookups_.clear();
    listLookups_.clear();
  }
  mutable std::vector<Lookup> lookups_;  ///< emptied whenever components_ changes
  mutable std::vector<ListLookup> listLookups_;  ///< emptied with lookups_
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool constructing_ = false;  ///< set while Instantiate builds the copy: no lifecycle yet
  int slot_ = -1;              ///< index in the engine's object list
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

/// Destroys the object and its subtree at the end of the frame.
void Destroy(GameObject* go);
/// Removes the component at the end of the frame.
void Destroy(Component* c);
/// A live copy of `original`'s tree under `parent` (local values kept). Handles inside the tree
/// point at the copies; the copy wakes at once if active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
  GameObject* go = Instantiate(originalComponent->gameObject(), parent);
  return go ? go->template GetComponent<T>() : nullptr;
}
/// Keeps the root object of `go` alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
