#pragma once
// PhysicsWorld2D: the engine subsystem that owns the Box2D world. It is created in the running
// Engine the first time a collider, a rigidbody or a query needs it.
//
// Each fixed step (after every FixedUpdate): sync bodies and colliders from their transforms,
// step Box2D, write dynamic and moving kinematic bodies back to their transforms, then dispatch
// the trigger callbacks. There are no fixed steps, and so no trigger callbacks, while the time
// scale is 0.
//
// Queries sync lazily: the first query after a step or in a new frame syncs, later ones in the
// same frame reuse that state. Enabling or disabling colliders is seen at once. Call
// SyncTransforms after moving colliders between two queries of one frame.
// A sync visits only the colliders noted as changed since the last one: their transform moved
// (the transform tells them), or their settings, layer or enabled state changed. A road at rest
// costs nothing per collider, and a sync that changed nothing leaves the broad phase, and what
// the queries remember of it, as it was.
//
// Box2D bodies are never created or destroyed inside Box2D callbacks: contacts are collected
// after the step and dispatched from our own lists.

#include <array>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/TriggerPairs.h"

class b2World;
class b2Body;
class b2ContactFilter;

namespace engine {

class Collider2D;
class GameObject;
class RayFan;
class Rigidbody2D;

class PhysicsWorld2D final : public Subsystem {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// The world of the running engine, or nullptr when none has been created.
  static PhysicsWorld2D* Current();
  /// The world of the running engine, created on first use.
  static PhysicsWorld2D& Get();

  void FixedStep(float dt) override;

  /// Re-reads every transform now.
  void SyncTransforms();
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  /// A fan of rays cast against one broad-phase query (see Physics2D::BeginRayFan).
  void BeginRayFan(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask mask);
  void RaycastFan(std::span<RaycastHit2D> hits, size_t first);
  std::uint64_t QueryWorldVersion();
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask);

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  /// Colliders of layers `a` and `b` make no contacts with each other (nor trigger callbacks).
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// The trigger overlaps as of the last step.
  const std::vector<TriggerPair>& triggerPairs() const { return pairs_.pairs(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class LayerFilter;

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void ForgetCollider(Collider2D* c);
  /// Puts an enabled collider on the list the next sync visits.
  void NoteChanged(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);

  /// Bodies and colliders from their transforms; `dt` > 0 in a step (MovePosition needs it).
  void Sync(float dt);
  /// Each true when it changed what the world holds (a body made, retyped or moved; a fixture
  /// made, reshaped or refiltered).
  bool SyncBody(Rigidbody2D& rb, float dt);
  bool SyncCollider(Collider2D& c);
  void DropFixture(Collider2D& c);
  void WriteBack(Rigidbody2D& rb);
  void SyncForQuery();
  /// The collider on `mask` containing `origin`, remembered while the world is unchanged.
  Collider2D* ColliderAround(Vec2 origin, LayerMask mask);
  void CollectTriggerPairs();
  void Dispatch();
  void DispatchTo(GameObject* go, Collider2D* other, TriggerPhase phase);
  bool Collides(int layerA, int layerB) const;

  static inline PhysicsWorld2D* current_ = nullptr;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::vector<Collider2D*> colliders_;
  /// The colliders the next sync visits (a removed one is left as nullptr).
  std::vector<Collider2D*> changed_;
  std::vector<Rigidbody2D*> bodies_;
  TriggerPairs pairs_;
  std::vector<TriggerPair> touching_;
  std::vector<TriggerEvent> events_;
  std::array<std::uint32_t, LayerMask::kLayerCount> collisionMask_;
  std::uint64_t nextSerial_ = 1;
  std::int64_t queryFrame_ = -1, queryStep_ = -1;
  /// What contained the last ray's origin, until the world changes (a sync, a fixture gone).
  struct InsideQuery {
    Vec2 origin{};
    LayerMask mask{};
    Collider2D* collider = nullptr;
    bool valid = false;
  } inside_;
  /// Counts the changes of the broad phase (a sync, a fixture gone): a fan's colliders hold
  /// while it is unchanged.
  std::uint64_t shapeChanges_ = 0;
  /// The fan under way, kept between fans so a fan allocates nothing.
  std::unique_ptr<RayFan> fan_;
  bool bindingDirty_ = false;  ///< a rigidbody came or went: colliders look for theirs again
  bool queryDirty_ = true;     ///< a collider was enabled since the last sync
};

}  // namespace engine
