#pragma once
// Collider2D: the base of the 2D colliders. A collider puts one shape into the physics world at
// its object's transform (world position, rotation and lossy scale), re-read before every
// physics step and before ray casts, so colliders under a moving container follow it.
//
// A collider belongs to the Rigidbody2D on its own object; one without a Rigidbody2D is a static
// body that still follows its transform. Contacts (and so trigger callbacks) need one of the
// two bodies to be dynamic.
//
// A disabled collider, or one on an inactive object, is not hit by queries and makes no
// contacts; it leaves the world at once and is back before the next query or step once
// enabled again. The layer is the object's `layer`.
//
// The settings are written through their setters, so the world hears of a change: a sync
// visits only the colliders whose settings, layer, transform or enabled state changed since.
//
// Trigger callbacks (OnTriggerEnter2D / Stay2D / Exit2D) go to every behaviour on both objects
// after each physics step, disabled behaviours included (a switched-off script can wake itself
// on contact). Exit also reaches an object that was just deactivated, so a zone can undo what
// its enter did. An object being destroyed gets no more callbacks, and a destroyed collider
// ends its contacts without an exit.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/PlacementWatcher.h"
#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Behaviour, private PlacementWatcher {
 public:
  Collider2D() = default;
  /// A copy keeps the authored fields, not the place in the world.
  Collider2D(const Collider2D& o) : Behaviour(o), PlacementWatcher(o), offset_(o.offset_), isTrigger_(o.isTrigger_) {}
  ~Collider2D() override;

  /// Centre of the shape relative to the object's position, in its local (scaled) units.
  const Vec2& offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// A trigger reports overlaps through the trigger callbacks and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  /// The Rigidbody2D on this object that carries the collider while both are simulated.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// True while the collider is in the world (enabled, active and its body simulated).
  bool isSimulated() const { return fixture_ != nullptr; }
  /// True when the world point `p` lies inside the collider as it was last synced.
  bool OverlapPoint(Vec2 p) const;

  /// The shape for an object of lossy scale `scale`.
  virtual ColliderShape ComputeShape(Vec2 scale) const = 0;

  /// The lifecycle joins and leaves the world; shapes cannot change it.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  void OnLayerChanged() final;

 protected:
  /// Tells the world that the shape's settings changed: the next sync builds it again.
  void NoteChanged();

 private:
  friend class PhysicsWorld2D;

  void OnPlacementChanged() final { NoteChanged(); }

  Vec2 offset_{};
  bool isTrigger_ = false;

  // World-owned state, reset on copy.
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  ///< the static body of a collider without a Rigidbody2D
  Rigidbody2D* rigidbody_ = nullptr;
  ColliderShape shape_{};
  Vec2 ownPosition_{};
  float ownRotation_ = 0;
  std::uint64_t placementAsOf_ = 0;  ///< the transform's placement count when last synced
  bool trigger_ = false;
  int layer_ = 0;
  std::uint64_t serial_ = 0;  ///< new for every enable: a toggled collider ends its contacts
  int index_ = -1;            ///< place in the world's list of enabled colliders
  bool changeNoted_ = false;  ///< on the world's list of colliders to sync
};

}  // namespace engine
