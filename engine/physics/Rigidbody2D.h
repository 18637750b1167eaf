#pragma once
// Rigidbody2D: puts its object's colliders on one body that the physics step moves.
//   Dynamic    moved by velocity, gravity and contacts; the step writes the result back to the
//              transform. Give the player a dynamic body with gravityScale 0 and
//              freezeRotation, so it stands still and still makes contacts with everything.
//   Kinematic  moved by its velocity or MovePosition only; makes contacts with dynamic bodies.
//   Static     never moved by the step.
// A transform moved by game code teleports the body before the next step.
// Disabling the Rigidbody2D takes its colliders out of the world until it is enabled again.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Behaviour {
  ENGINE_COMPONENT(Rigidbody2D)

  Rigidbody2D() = default;
  /// A copy keeps the settings and the velocity, not the body.
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  // Settings, applied before every step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  bool freezeRotation = false;

  /// World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// The body's world position (the transform's while it is not simulated).
  Vec2 position() const;
  /// Moves a dynamic or kinematic body to `target` during the next physics step, sweeping
  /// through what lies between; a static body stays. The last call before the step wins.
  void MovePosition(Vec2 target);
  bool isSimulated() const { return body_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsWorld2D;

  Vec2 velocity_{};  ///< kept while there is no body
  float angularVelocity_ = 0;
  Vec2 moveTarget_{};
  bool hasMoveTarget_ = false;

  // World-owned state, reset on copy.
  b2Body* body_ = nullptr;
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedGravityScale_ = 1;
  bool appliedFreezeRotation_ = false;
  Vec2 syncedPosition_{};  ///< the transform's pose when last synced or written back
  float syncedRotation_ = 0;
  Vec2 bodyPosition_{};  ///< the body's pose after the last sync or write-back
  float bodyAngle_ = 0;  ///< radians
  Vec2 moveRestoreVelocity_{};
  bool restoreVelocity_ = false;
  int index_ = -1;
};

}  // namespace engine
