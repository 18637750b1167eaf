/*
 * Keeps a rigidbody's velocities readable and settable whether or not a Box2D body exists. Setters
 * store the value here and forward it to a live body; getters prefer the body, whose values the
 * step changes. Enabling registers with the physics world, and disabling or destruction
 * unregisters.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

// Goes through the getters, so copying a simulated source takes its body's present velocity, not
// the last one set.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      bodyType(o.bodyType),
      gravityScale(o.gravityScale),
      freezeRotation(o.freezeRotation),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveBody(this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // Box2D works in radians: 180 is stored as 180 but reaches the body as about 3.14.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  return transform() ? transform()->position().xy() : Vec2{};
}

void Rigidbody2D::MovePosition(Vec2 target) {
  moveTarget_ = target;
  hasMoveTarget_ = true;
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(this); }

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveBody(this);
}

}  // namespace engine
