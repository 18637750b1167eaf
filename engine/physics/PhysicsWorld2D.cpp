/*
 * Keeps a Box2D world in line with the game's transforms and answers queries against it. Game-side
 * changes arrive as notes (a list of changed colliders, a flag for rigidbodies that came or went),
 * and Sync turns them into Box2D bodies and fixtures, bodies first because fixtures hang on them.
 * FixedStep syncs, steps, writes moved bodies back and then dispatches trigger events; queries run
 * the same Sync with a dt of 0. Cached query answers rest on inside_ and shapeChanges_, which are
 * reset and bumped together when the world changes. Components are held by raw pointer and know
 * their own list index, so they must leave the lists before they die.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DLinks.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RayFan.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D takes a body's mass from fixture area times density, so a 2 by 1 box adds a mass of 2.
constexpr float kDensity = 1.0f;
// Half-size of the box that looks up the colliders around a point.
constexpr float kPointProbe = 1.0e-4f;
// Starting capacities, not limits: the lists grow past them.
constexpr size_t kReservedColliders = 256;
constexpr size_t kReservedPairs = 64;

// Reads the object's layer as it is now, not the copy in layer_ that the contact filter uses, so a
// query sees a layer change before the fixture is refiltered.
bool OnMask(b2Fixture* f, LayerMask mask) { return mask.Contains(ColliderOf(f)->gameObject()->layer()); }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enumerators; such a body is treated as immovable.
  return b2_staticBody;
}

b2AABB Around(Vec2 c, float halfSize) {
  b2AABB box;
  box.lowerBound = {c.x - halfSize, c.y - halfSize};
  box.upperBound = {c.x + halfSize, c.y + halfSize};
  return box;
}

/// What a ray that starts inside `inside` reports: that collider, at the origin, facing the ray.
RaycastHit2D InsideHit(Collider2D* inside, Vec2 origin, Vec2 dir) {
  RaycastHit2D hit;
  hit.collider = inside;
  hit.point = origin;
  hit.normal = -dir;
  return hit;
}

/// Walks the broad-phase tree itself so colliders off the mask are passed over before their
/// shape is tested; keeps the closest hit by clipping the ray to it.
class ClosestHit {
 public:
  ClosestHit(const b2BroadPhase& broadPhase, LayerMask mask) : broadPhase_(broadPhase), mask_(mask) {}
  // The returned fraction tells the tree how much of the ray is left to search. Returning
  // maxFraction goes on unchanged, while returning a hit's fraction clips the ray there: on a cast
  // 10 long, a hit at 0.4 leaves 4 units. Later shapes are tested against the clipped ray, so a
  // new hit can replace the stored one without comparing distances.
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    if (!OnMask(proxy->fixture, mask_)) return input.maxFraction;  // go on, unclipped
    b2RayCastOutput out;
    if (!proxy->fixture->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
    fixture = proxy->fixture;
    normal = out.normal;
    fraction = out.fraction;
    return out.fraction;
  }

  /// The hit found along `dir` from `origin`, for a cast `length` long.
  RaycastHit2D Hit(Vec2 origin, Vec2 dir, float length) const {
    RaycastHit2D hit;
    if (!fixture) return hit;
    hit.collider = ColliderOf(fixture);
    // Needs `dir` to have length 1 and `length` to be the one the cast used: from (0, 0) along (1,
    // 0), length 10 and fraction 0.4 give the point (4, 0) and the distance 4.
    hit.point = origin + dir * (fraction * length);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    hit.distance = fraction * length;
    return hit;
  }

  b2Fixture* fixture = nullptr;
  b2Vec2 normal{0, 0};
  float fraction = 1;

 private:
  const b2BroadPhase& broadPhase_;
  LayerMask mask_;
};

/// The first fixture on the mask whose shape passes `test`.
template <class Test>
class FirstOverlap final : public b2QueryCallback {
 public:
  FirstOverlap(LayerMask mask, Test test) : mask_(mask), test_(test) {}
  // Returning true asks Box2D for the next candidate and false ends the query. The collider found
  // is thus the first in tree order, not the nearest.
  bool ReportFixture(b2Fixture* f) override {
    if (!OnMask(f, mask_) || !test_(f)) return true;
    found = ColliderOf(f);
    return false;
  }
  Collider2D* found = nullptr;

 private:
  LayerMask mask_;
  Test test_;
};

// QueryAABB reports fixtures by their enlarged broad-phase boxes, which can overlap `box` when the
// shape does not; `test` makes the exact decision.
template <class Test>
Collider2D* QueryFirst(const b2World& world, const b2AABB& box, LayerMask mask, Test test) {
  FirstOverlap<Test> query(mask, test);
  world.QueryAABB(&query, box);
  return query.found;
}

struct Pose {
  Vec2 position;
  float rotation;  ///< degrees
};

Pose PoseOf(const Transform* t) { return {t->position().xy(), t->rotation()}; }

}  // namespace

/// Applies the layer collision matrix to contacts.
class PhysicsWorld2D::LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld2D& world) : world_(world) {}
  // Takes the place of Box2D's own category and group test. It uses the layer stored by
  // SyncCollider, so a changed layer counts for contacts once a sync has stored it.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return world_.Collides(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
  }

 private:
  const PhysicsWorld2D& world_;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))), filter_(std::make_unique<LayerFilter>(*this)) {
  // A body at rest must keep reporting contacts: the player stands still while static triggers
  // are moved onto it, and a sleeping body's contacts are not updated.
  world_->SetAllowSleeping(false);
  // Box2D keeps only the raw pointer; filter_ owns the object.
  world_->SetContactFilter(filter_.get());
  // All bits set: every layer collides with every other until IgnoreLayerCollision clears a pair.
  collisionMask_.fill(LayerMask::kEverything);
  colliders_.reserve(kReservedColliders);
  changed_.reserve(kReservedColliders);
  bodies_.reserve(kReservedColliders);
  touching_.reserve(kReservedPairs);
  events_.reserve(kReservedPairs);
  fan_ = std::make_unique<RayFan>();
  current_ = this;
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The Box2D world frees every body and fixture; components that outlive it must not.
  for (Collider2D* c : colliders_) {
    c->StopWatching();
    c->changeNoted_ = false;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    // With the index at -1, a later RemoveCollider for this component returns at once and touches
    // none of the freed bodies.
    c->index_ = -1;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->index_ = -1;
  }
  // Another world may have become current since; its pointer must stay.
  if (current_ == this) current_ = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() { return current_; }

PhysicsWorld2D& PhysicsWorld2D::Get() {
  if (current_) return *current_;
  return Engine::Get().GetOrAddSubsystem<PhysicsWorld2D>();
}

// --- membership -------------------------------------------------------------------------------

void PhysicsWorld2D::AddCollider(Collider2D* c) {
  if (c->index_ >= 0) return;
  c->index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  // Drawn anew on each entry, so a collider that leaves and comes back carries a different serial
  // into its trigger pairs.
  c->serial_ = nextSerial_++;
  c->rigidbody_ = c->GetComponent<Rigidbody2D>();
  c->transform()->Watch(c);
  // Must follow the index assignment, since NoteChanged ignores a collider whose index is
  // negative. The fixture itself is made by the next Sync.
  NoteChanged(c);
  queryDirty_ = true;
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
  if (c->index_ < 0) return;
  DropFixture(*c);
  Collider2D* last = colliders_.back();
  // Fills the gap with the last entry instead of shifting the list: taking out index 1 of 4 moves
  // the collider at 3 to 1. Removal thus changes the list's order.
  colliders_[static_cast<size_t>(c->index_)] = last;
  last->index_ = c->index_;
  colliders_.pop_back();
  // Has to come after last->index_ is written: when `c` is itself the last entry, both are the
  // same object and it must end at -1.
  c->index_ = -1;
  c->rigidbody_ = nullptr;
  c->StopWatching();
  if (c->changeNoted_) {
    *std::find(changed_.begin(), changed_.end(), c) = nullptr;
    c->changeNoted_ = false;
  }
}

// The flag keeps a collider from being listed twice however often it changes. queryDirty_ is left
// alone, so a move made after this frame's query sync waits for the next frame, step or
// SyncTransforms.
void PhysicsWorld2D::NoteChanged(Collider2D* c) {
  if (c->index_ < 0 || c->changeNoted_) return;  // not in the world, or noted already
  c->changeNoted_ = true;
  changed_.push_back(c);
}

// Beyond leaving the world, the collider is dropped from the trigger pairs and blanked in events
// still queued, which Dispatch then skips. This is what lets a callback lead here while the event
// list is being walked.
void PhysicsWorld2D::ForgetCollider(Collider2D* c) {
  RemoveCollider(c);
  pairs_.Forget(c);
  for (TriggerEvent& e : events_)
    if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
  if (rb->index_ >= 0) return;
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
  // Colliders already in the world may belong to this body now, so the next Sync looks up the
  // rigidbody of each one again.
  bindingDirty_ = queryDirty_ = true;
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
  for (Collider2D* c : colliders_)
    if (c->rigidbody_ == rb) {
      // Before DestroyBody below, which frees the body's fixtures and would leave fixture_
      // pointing at freed memory.
      DropFixture(*c);
      c->rigidbody_ = nullptr;
    }
  bindingDirty_ = true;
  if (rb->body_) {
    // Kept in the component, with the spin in degrees, so that a body SyncBody makes later starts
    // with the same motion.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
  }
  if (rb->index_ < 0) return;
  Rigidbody2D* last = bodies_.back();
  bodies_[static_cast<size_t>(rb->index_)] = last;
  last->index_ = rb->index_;
  bodies_.pop_back();
  rb->index_ = -1;
}

// --- sync -------------------------------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms() { Sync(0); }

void PhysicsWorld2D::SyncForQuery() {
  // The step count matters within a frame too: FixedStep moves transforms in WriteBack, after its
  // own Sync, so the first query after a step has to sync again.
  if (!queryDirty_ && queryFrame_ == Time::frameCount && queryStep_ == Time::fixedStepCount) return;
  Sync(0);
  queryFrame_ = Time::frameCount;
  queryStep_ = Time::fixedStepCount;
}

void PhysicsWorld2D::Sync(float dt) {
  if (bindingDirty_) {
    // A body came or went: every collider may sit on another one now.
    bindingDirty_ = false;
    for (Collider2D* c : colliders_) {
      if (Rigidbody2D* rb = c->GetComponent<Rigidbody2D>(); rb != c->rigidbody_) {
        // The fixture still hangs on the old body, so it goes before the binding changes.
        DropFixture(*c);
        c->rigidbody_ = rb;
      }
      NoteChanged(c);
    }
  }
  bool changed = false;
  // SyncCollider attaches fixtures to rb->body_, which is made here. `|=` does not short-circuit,
  // so the remaining bodies are synced even after one reports a change.
  for (Rigidbody2D* rb : bodies_) changed |= SyncBody(*rb, dt);
  // In the order of the world's list, as when every collider was visited: Box2D's results
  // depend on the order its bodies and fixtures are touched.
  std::erase(changed_, nullptr);
  // The slots emptied by RemoveCollider have to be gone by now, because the comparison reads
  // index_ through each pointer.
  std::sort(changed_.begin(), changed_.end(), [](const Collider2D* a, const Collider2D* b) { return a->index_ < b->index_; });
  for (Collider2D* c : changed_) {
    c->changeNoted_ = false;
    changed |= SyncCollider(*c);
  }
  changed_.clear();
  queryDirty_ = false;
  if (!changed) return;
  inside_.valid = false;
  ++shapeChanges_;
}

bool PhysicsWorld2D::SyncBody(Rigidbody2D& rb, float dt) {
  Pose pose = PoseOf(rb.transform());
  bool changed = true;
  if (!rb.body_) {
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * kDeg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.freezeRotation ? 0 : rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.appliedType_ = rb.bodyType;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedFreezeRotation_ = rb.freezeRotation;
  } else {
    // A new gravity scale is left out on purpose of the result: it changes how the body will move,
    // not what a query finds now.
    changed = rb.bodyType != rb.appliedType_ || rb.freezeRotation != rb.appliedFreezeRotation_;
    if (rb.bodyType != rb.appliedType_) {
      rb.body_->SetType(ToB2(rb.bodyType));
      rb.appliedType_ = rb.bodyType;
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
      rb.body_->SetGravityScale(rb.gravityScale);
      rb.appliedGravityScale_ = rb.gravityScale;
    }
    if (rb.freezeRotation != rb.appliedFreezeRotation_) {
      rb.body_->SetFixedRotation(rb.freezeRotation);
      rb.appliedFreezeRotation_ = rb.freezeRotation;
    }
    // Box2D's fixed rotation only stops torques from turning the body, not a spin it has.
    if (rb.freezeRotation) rb.body_->SetAngularVelocity(0);
    // Moved by game code (or with its parent) since the last step: teleport.
    if (pose.position != rb.syncedPosition_ || pose.rotation != rb.syncedRotation_) {
      rb.body_->SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
      changed = true;
    }
  }
  // Stores the pose as the transform reports it, not one converted back from the body. A trip
  // through radians could differ in the last bit and look like a teleport at the next sync.
  rb.syncedPosition_ = pose.position;
  rb.syncedRotation_ = pose.rotation;
  // Read back from Box2D so that WriteBack can compare exactly and tell whether the step moved the
  // body.
  rb.bodyPosition_ = FromB2(rb.body_->GetPosition());
  rb.bodyAngle_ = rb.body_->GetAngle();

  // A query syncs with a dt of 0 and leaves the target pending for the next step. For a static
  // body the target is dropped unused.
  if (dt > 0 && rb.hasMoveTarget_) {
    rb.hasMoveTarget_ = false;
    if (rb.bodyType != RigidbodyType2D::Static) {
      // One step at the velocity that lands on the target, then back to the body's own.
      rb.moveRestoreVelocity_ = FromB2(rb.body_->GetLinearVelocity());
      rb.restoreVelocity_ = true;
      // From x = 2 to a target of 2.5 with dt = 0.02, this sets 25 units per second for the one
      // step.
      rb.body_->SetLinearVelocity(ToB2((rb.moveTarget_ - rb.bodyPosition_) / dt));
    }
  }
  return changed;
}

bool PhysicsWorld2D::SyncCollider(Collider2D& c) {
  Rigidbody2D* rb = c.rigidbody_;
  if (rb && !rb->body_) {  // its rigidbody is not simulated
    const bool had = c.fixture_ != nullptr;
    DropFixture(c);
    return had;
  }
  Transform* t = c.transform();
  // In the world and not moved since: its body stays where it is.
  const bool placed = c.fixture_ && c.placementAsOf_ == t->placementChanges();
  Vec3 scale = t->lossyScale();
  ColliderShape shape = c.ComputeShape({scale.x, scale.y});
  c.placementAsOf_ = t->placementChanges();

  bool changed = false;
  b2Body* body;
  if (rb) {
    // A collider that now has a rigidbody gives up its own static body, and its fixture with it.
    if (c.ownBody_) DropFixture(c);
    body = rb->body_;
  } else if (placed) {
    body = c.ownBody_;
  } else {
    Pose pose = PoseOf(t);
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(pose.position);
      def.angle = pose.rotation * kDeg2Rad;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.ownBody_ = world_->CreateBody(&def);
      changed = true;
    } else if (pose.position != c.ownPosition_ || pose.rotation != c.ownRotation_) {
      c.ownBody_->SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
      changed = true;
    }
    c.ownPosition_ = pose.position;
    c.ownRotation_ = pose.rotation;
    body = c.ownBody_;
  }

  // The fixture is replaced rather than edited when its body, shape or trigger state differs.
  // `changed` is not set here because the branch that makes the new fixture sets it.
  if (c.fixture_ && (c.fixture_->GetBody() != body || shape != c.shape_ || c.isTrigger() != c.trigger_)) {
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  int layer = c.gameObject()->layer();
  if (!c.fixture_) {
    changed = true;
    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture has copied it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Box) {
      // The offset goes into the shape and so turns with the body: a center of (1, 0) on a body
      // rotated by 90 degrees lies at (0, 1) from its position.
      box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToB2(shape.center), 0);
      // Triggers overlap exactly at their edges; the skin only helps solid contacts.
      if (c.isTrigger()) box.m_radius = 0;
      def.shape = &box;
    } else {
      circle.m_p = ToB2(shape.center);
      circle.m_radius = shape.radius;
      def.shape = &circle;
    }
    def.isSensor = c.isTrigger();
    def.density = kDensity;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.layer_ = layer;  // read by the contact filter while the fixture is created
    c.fixture_ = body->CreateFixture(&def);
    c.shape_ = shape;
    c.trigger_ = c.isTrigger();
  } else if (layer != c.layer_) {
    c.layer_ = layer;
    // Makes Box2D run the filter again on the existing contacts and look for new pairs, both with
    // the layer just stored.
    c.fixture_->Refilter();
    changed = true;
  }
  return changed;
}

void PhysicsWorld2D::DropFixture(Collider2D& c) {
  if (!c.fixture_ && !c.ownBody_) return;  // not in the world: nothing changes
  // Done at once instead of at the next Sync: the remembered collider, or one gathered for a fan,
  // may be the one losing its fixture.
  inside_.valid = false;
  ++shapeChanges_;
  // Only a fixture on a rigidbody's body is destroyed singly. One on the collider's own body is
  // freed by DestroyBody below, and freeing it here as well would be redundant.
  if (c.fixture_ && c.fixture_->GetBody() != c.ownBody_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);  // with its fixture
  c.ownBody_ = nullptr;
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Comes before the early return below; otherwise a body that was blocked and did not move would
  // keep the velocity of its MovePosition step.
  if (rb.restoreVelocity_) {
    rb.body_->SetLinearVelocity(ToB2(rb.moveRestoreVelocity_));
    rb.restoreVelocity_ = false;
  }
  Vec2 p = FromB2(rb.body_->GetPosition());
  float angle = rb.body_->GetAngle();
  // An exact comparison, so a body the step left in place does not touch its transform.
  if (p == rb.bodyPosition_ && angle == rb.bodyAngle_) return;
  Transform* t = rb.transform();
  t->SetPosition({p.x, p.y, t->position().z});
  // Skipped for an unchanged angle, so the transform keeps its exact degrees instead of a value
  // rounded through radians.
  if (angle != rb.bodyAngle_) t->SetRotation(angle * kRad2Deg);
  // Read back from the transform rather than taken from `p`, so rounding in the setters is not
  // mistaken for a move by game code in the next SyncBody.
  Pose pose = PoseOf(t);
  rb.syncedPosition_ = pose.position;
  rb.syncedRotation_ = pose.rotation;
  rb.bodyPosition_ = p;
  rb.bodyAngle_ = angle;
}

// --- step -------------------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float dt) {
  Sync(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  inside_.valid = false;  // bodies moved
  ++shapeChanges_;
  // Runs before Dispatch, so the trigger callbacks see transforms as the step left them.
  for (Rigidbody2D* rb : bodies_) WriteBack(*rb);
  CollectTriggerPairs();
  pairs_.Update(touching_, events_);
  Dispatch();
}

// Box2D makes contacts only where at least one body is dynamic, so two triggers on static or
// kinematic bodies yield no pair here.
void PhysicsWorld2D::CollectTriggerPairs() {
  touching_.clear();
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    // A contact exists as soon as the enlarged boxes overlap; this keeps those whose shapes really
    // meet.
    if (!k->IsTouching()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    touching_.push_back(TriggerPair::Make(a, a->serial_, b, b->serial_));
  }
}

void PhysicsWorld2D::Dispatch() {
  // Callbacks may switch colliders off (they leave the world at once, the pair ends next step)
  // but never free one before the end of the frame; a forgotten collider nulls its events.
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].a && events_[i].b) DispatchTo(events_[i].a->gameObject(), events_[i].b, events_[i].phase);
    // Tested again because the callbacks just run may have forgotten either collider and blanked
    // this event.
    if (events_[i].a && events_[i].b) DispatchTo(events_[i].b->gameObject(), events_[i].a, events_[i].phase);
  }
  events_.clear();
}

void PhysicsWorld2D::DispatchTo(GameObject* go, Collider2D* other, TriggerPhase phase) {
  // Index loop: a callback may add components.
  for (size_t i = 0; i < go->components().size() && !go->isDestroying(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
    if (!b) continue;
    switch (phase) {
      case TriggerPhase::Enter: b->OnTriggerEnter2D(other); break;
      case TriggerPhase::Stay: b->OnTriggerStay2D(other); break;
      case TriggerPhase::Exit: b->OnTriggerExit2D(other); break;
    }
  }
}

// --- queries ----------------------------------------------------------------------------------

Collider2D* PhysicsWorld2D::ColliderAround(Vec2 origin, LayerMask mask) {
  // A fan of rays shares its origin: the world has not changed since the last ray, so neither
  // has what contains that origin.
  if (!inside_.valid || !(inside_.origin == origin) || !(inside_.mask == mask)) {
    inside_.collider = OverlapPoint(origin, mask);
    inside_.origin = origin;
    inside_.mask = mask;
    // A null collider is remembered as well: that nothing contains the origin is an answer the
    // next rays can reuse.
    inside_.valid = true;
  }
  return inside_.collider;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  SyncForQuery();
  RaycastHit2D hit;
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{}) return hit;
  // Box2D's ray test misses a shape that contains the ray's start, so that case is answered here.
  // It precedes the distance test, so a cast of length 0 from inside a collider still hits.
  if (Collider2D* inside = ColliderAround(origin, mask)) return InsideHit(inside, origin, dir);
  if (!(distance > 0)) return hit;  // also refuses NaN
  // An infinite length would spoil the end point: along (1, 0), its y would be 0 times infinity,
  // which is NaN.
  float length = std::min(distance, kMaxRayDistance);
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + dir * length);
  input.maxFraction = 1;
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  ClosestHit closest(broadPhase, mask);
  broadPhase.RayCast(&closest, input);
  return closest.Hit(origin, dir, length);
}

void PhysicsWorld2D::BeginRayFan(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask mask) {
  fan_->Begin(origin, directions, distance, mask);
}

// Hits are stored by ray number, so `hits` must cover the whole fan even for a late start: with 10
// rays and `first` at 6, entries 6 to 9 are written and 0 to 5 keep what they held.
void PhysicsWorld2D::RaycastFan(std::span<RaycastHit2D> hits, size_t first) {
  SyncForQuery();
  if (hits.size() < fan_->size()) {
    Log::Errorf("RaycastFan: room for {} hits in a fan of {} rays", hits.size(), fan_->size());
    return;
  }
  const Vec2 origin = fan_->origin();
  if (Collider2D* inside = ColliderAround(origin, fan_->mask())) {
    for (size_t ray = first; ray < fan_->size(); ++ray) {
      const Vec2 dir = fan_->direction(ray);
      hits[ray] = dir == Vec2{} ? RaycastHit2D{} : InsideHit(inside, origin, dir);
    }
  } else {
    // The change count lets the fan tell whether the colliders it gathered earlier still hold.
    fan_->Cast(hits, first, world_->GetContactManager().m_broadPhase, shapeChanges_);
  }
}

std::uint64_t PhysicsWorld2D::QueryWorldVersion() {
  SyncForQuery();
  return shapeChanges_;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, LayerMask mask) {
  SyncForQuery();
  b2Vec2 p = ToB2(point);
  // The small box only gathers candidates; TestPoint decides whether the shape contains the point.
  return QueryFirst(*world_, Around(point, kPointProbe), mask, [p](b2Fixture* f) { return f->TestPoint(p); });
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  // Zero, negative and NaN radii all end up here and are treated as a point.
  if (!(radius > 0)) return OverlapPoint(center, mask);
  SyncForQuery();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  // The circle is already in world coordinates, hence the identity transform; each fixture's shape
  // is placed by its own body.
  return QueryFirst(*world_, Around(center, radius), mask, [&](b2Fixture* f) {
    return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
  });
}

// --- settings ---------------------------------------------------------------------------------

Vec2 PhysicsWorld2D::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld2D::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
    Log::Errorf("IgnoreLayerCollision: layers {} and {} must be 0..31", a, b);
    return;
  }
  // A set bit means the layers collide. Both rows are written so the order of the layers does not
  // matter: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
  auto set = [ignore](std::uint32_t& row, int bit) {
    if (ignore)
      row &= ~(1u << bit);
    else
      row |= 1u << bit;
  };
  set(collisionMask_[static_cast<size_t>(a)], b);
  set(collisionMask_[static_cast<size_t>(b)], a);
  // Existing contacts are filtered again in the next step.
  for (Collider2D* c : colliders_)
    if (c->fixture_) c->fixture_->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const { return !Collides(a, b); }

// A layer outside 0..31 has no row or bit, so it collides with everything, and
// GetIgnoreLayerCollision reports false for it.
bool PhysicsWorld2D::Collides(int a, int b) const {
  if (a < 0 || a >= LayerMask::kLayerCount) return true;
  if (b < 0 || b >= LayerMask::kLayerCount) return true;
  return (collisionMask_[static_cast<size_t>(a)] >> b) & 1u;
}

}  // namespace engine
