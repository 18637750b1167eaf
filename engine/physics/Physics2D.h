#pragma once
// Physics2D: the queries and settings of the running engine's 2D physics world (made on first
// use; the settings live as long as that engine). Queries see triggers too, when their layer
// is on the mask.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The closest collider on `layerMask` along the ray from `origin` in `direction` (any
  /// length) within `distance`. A ray that starts inside a collider hits it at distance 0.
  /// A zero direction hits nothing.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask layerMask = LayerMask::Everything());
  /// Starts a fan of rays from `origin`, one per direction (read now), each `distance` long:
  /// the broad phase is asked once for the colliders on `layerMask` within the fan's bounds,
  /// and each ray tests only those of them it can reach. One fan is under way at a time
  /// (starting another ends it).
  static void BeginRayFan(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask layerMask);
  /// Casts rays `first` to the last of the fan under way, ray i's hit into `hits[i]` (room for
  /// every ray of the fan), each exactly what Raycast(origin, directions[i], distance,
  /// layerMask) returns now.
  static void RaycastFan(std::span<RaycastHit2D> hits, size_t first = 0);
  /// Counts the changes of what queries find (a collider moved, switched on or off, reshaped,
  /// put on another layer; a physics step), syncing the colliders first as a query does: two
  /// queries between which it stays the same find the same. A cone whose answer to a hit changed
  /// it (a bird taking flight) casts its later rays again; one whose rays would meet nothing new
  /// keeps its last hits.
  static std::uint64_t QueryWorldVersion();
  /// A collider on `layerMask` that contains `point`, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = LayerMask::Everything());
  /// A collider on `layerMask` that overlaps the circle, or nullptr.
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask layerMask = LayerMask::Everything());
  /// Re-reads every collider's transform now (queries otherwise sync once per frame and step).
  static void SyncTransforms();

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
