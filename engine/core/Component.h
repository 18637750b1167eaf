#pragma once
// Component: a piece of data or behaviour attached to a GameObject.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// Declares the copy used by Instantiate and the type name used by logs and templates.
/// Put it first in the body of every concrete component class; it leaves access public.
#define ENGINE_COMPONENT(Type)                                                                          \
 public:                                                                                                \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  const char* TypeName() const override { return #Type; }

class Component : public Object {
 public:
  Component() = default;
  /// A copy is not attached anywhere until its new object adopts it.
  Component(const Component& o) : Object(o) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  /// A copy of this component's fields, for Instantiate. Handles that point inside the cloned
  /// tree are retargeted afterwards by the engine.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
