/*
 * Passes a collider's lifecycle and setting changes on to the physics world, which does the actual
 * adding, syncing and removing. Enabling goes through Get; the other notices use Current and are
 * skipped when it returns null.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->ForgetCollider(this);
}

// False while the collider has no fixture.
bool Collider2D::OverlapPoint(Vec2 p) const { return fixture_ && fixture_->TestPoint({p.x, p.y}); }

void Collider2D::SetOffset(Vec2 offset) {
  // Writing the same value again must not cause a needless sync.
  if (offset == offset_) return;
  offset_ = offset;
  NoteChanged();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  NoteChanged();
}

void Collider2D::NoteChanged() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->NoteChanged(this);
}

void Collider2D::OnLayerChanged() { NoteChanged(); }

void Collider2D::OnEnable() { PhysicsWorld2D::Get().AddCollider(this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->ForgetCollider(this);
}

}  // namespace engine
