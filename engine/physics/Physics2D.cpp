/*
 * Forwards each static call to the world that PhysicsWorld2D::Get returns and keeps no state here.
 * Get creates that world when there is none, so even reading gravity can bring it into being. The
 * calls share what the world holds: gravity, the layer matrix and the ray fan under way.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
  return PhysicsWorld2D::Get().Raycast(origin, direction, distance, layerMask);
}

void Physics2D::BeginRayFan(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask layerMask) {
  PhysicsWorld2D::Get().BeginRayFan(origin, directions, distance, layerMask);
}

// Casts the rays the last BeginRayFan stored in the world, so that call comes first; origin,
// distance and mask are not passed again.
void Physics2D::RaycastFan(std::span<RaycastHit2D> hits, size_t first) { PhysicsWorld2D::Get().RaycastFan(hits, first); }

std::uint64_t Physics2D::QueryWorldVersion() { return PhysicsWorld2D::Get().QueryWorldVersion(); }

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask layerMask) {
  return PhysicsWorld2D::Get().OverlapPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask layerMask) {
  return PhysicsWorld2D::Get().OverlapCircle(center, radius, layerMask);
}

void Physics2D::SyncTransforms() { PhysicsWorld2D::Get().SyncTransforms(); }

Vec2 Physics2D::gravity() { return PhysicsWorld2D::Get().gravity(); }

void Physics2D::SetGravity(Vec2 g) { PhysicsWorld2D::Get().SetGravity(g); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld2D::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld2D::Get().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine
