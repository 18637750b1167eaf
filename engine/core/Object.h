#pragma once
// The root of everything that lives in a scene: game objects and their components.
// Each object owns a life token that handles (Ref<T>) share, so a handle reads as null once its
// target has been destroyed, as the game's "no longer exists" checks expect.

#include <memory>
#include <vector>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class RefBase;

class Object {
 public:
  virtual ~Object();

  /// A copy is a new object: it gets its own life token.
  Object(const Object&);
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  int GetInstanceID() const { return instanceId_; }

 protected:
  Object();

 private:
  std::shared_ptr<LifeToken> token_;
  int instanceId_;
};

/// While alive, records every handle copied so that Instantiate can point handles that refer
/// inside the cloned tree at the copies. Only the engine's clone code creates one.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* Current();
  void Register(RefBase* ref) { refs_.push_back(ref); }
  void Unregister(RefBase* ref);
  void Map(const Object* original, Object* copy) { map_.push_back({original, copy}); }
  /// Retargets every recorded handle whose target was cloned.
  void Remap();

 private:
  struct Pair {
    const Object* original;
    Object* copy;
  };
  std::vector<RefBase*> refs_;
  std::vector<Pair> map_;
  CloneContext* previous_;
};

}  // namespace engine
