#pragma once
// Ref<T>: a handle to an object or component that reads as null once the target is destroyed.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// The untyped part of a handle. Copies made while a CloneContext is alive are recorded so the
/// clone can retarget them.
class RefBase {
 public:
  const Object* RawObject() const { return obj_; }
  void Retarget(Object* obj) {
    if (retarget_) retarget_(this, obj);
  }

 protected:
  using RetargetFn = void (*)(RefBase*, Object*);
  explicit RefBase(RetargetFn fn) : retarget_(fn) {}
  RefBase(const RefBase& o) : obj_(o.obj_), token_(o.token_), retarget_(o.retarget_) { Track(); }
  RefBase& operator=(const RefBase& o) {
    obj_ = o.obj_;
    token_ = o.token_;
    retarget_ = o.retarget_;
    return *this;
  }
  ~RefBase() {
    if (CloneContext* c = CloneContext::Current()) c->Unregister(this);
  }
  void Track() {
    if (obj_)
      if (CloneContext* c = CloneContext::Current()) c->Register(this);
  }
  bool Alive() const { return obj_ && token_ && token_->alive; }

  Object* obj_ = nullptr;
  std::shared_ptr<LifeToken> token_;
  RetargetFn retarget_;
};

template <class T>
class Ref : public RefBase {
 public:
  // A null handle needs nothing of T, so a class may hold Ref<T> of a type it only declares.
  Ref() : RefBase(nullptr) {}
  Ref(std::nullptr_t) : Ref() {}                // NOLINT: reads like a pointer
  Ref(T* ptr) : RefBase(nullptr) { Set(ptr); }  // NOLINT: reads like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(nullptr) {  // NOLINT
    Set(other.Get());
    Track();
  }
  Ref(const Ref& o) : RefBase(o), ptr_(o.ptr_) {}
  Ref& operator=(const Ref& o) {
    RefBase::operator=(o);
    ptr_ = o.ptr_;
    return *this;
  }
  Ref& operator=(T* ptr) {
    Set(ptr);
    return *this;
  }

  /// The target, or nullptr once it has been destroyed.
  T* Get() const { return Alive() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  void Set(T* ptr) {
    ptr_ = ptr;
    obj_ = nullptr;
    token_.reset();
    if (!ptr) return;
    retarget_ = &RetargetImpl;
    if constexpr (std::is_base_of_v<Object, T>) {
      obj_ = const_cast<std::remove_const_t<T>*>(ptr);
    } else {
      obj_ = dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(ptr));
    }
    if (obj_) token_ = obj_->Token();
  }
  static void RetargetImpl(RefBase* self, Object* obj) {
    auto* r = static_cast<Ref*>(self);
    if constexpr (std::is_base_of_v<Object, T>) {
      r->Set(static_cast<T*>(obj));
    } else {
      r->Set(dynamic_cast<T*>(obj));
    }
  }

  T* ptr_ = nullptr;
};

}  // namespace engine
