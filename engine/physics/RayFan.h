#pragma once
// RayFan: rays from one origin cast together, the way a vision cone casts its fan. The broad
// phase is asked once for the colliders within the fan's bounds. For each of them the fan keeps
// what every ray's test needs and no ray changes: its box and shape as seen from the origin, and
// which rays can reach it at all. A ray then tests only the colliders it can meet, boxes and
// circles with their ray tests written out rather than through a virtual call.
//
// Each ray finds exactly the hit Box2D's tree ray cast would: the colliders it may meet have
// their shapes tested in the tree's order, clipped as the tree clips, with the shapes' own
// arithmetic to the last bit; a collider is passed over only where its fat box (0.1 wider than
// the shape on every side) shows the ray cannot meet it. For the physics world's sources only.

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class RayFan {
 public:
  RayFan();

  /// Starts a fan from `origin`, one ray per direction (read now; any length, a zero direction
  /// hits nothing), each `distance` long, against the colliders on `mask`.
  void Begin(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask mask);

  size_t size() const { return directions_.size(); }
  Vec2 origin() const { return origin_; }
  float distance() const { return distance_; }
  LayerMask mask() const { return mask_; }
  /// Ray `ray`'s direction at unit length (zero for a zero direction).
  Vec2 direction(size_t ray) const { return directions_[ray]; }

  /// Casts rays `first` to the last, ray i's hit into `hits[i]`, against the colliders of
  /// `broadPhase`, for an origin that no collider on the mask holds; no ray hits when the
  /// distance is not above 0. The fan gathers its colliders at its first cast, and again
  /// whenever `worldChanges` is not what it was then (a sync, a fixture gone).
  void Cast(std::span<RaycastHit2D> hits, size_t first, const b2BroadPhase& broadPhase, std::uint64_t worldChanges);

 private:
  /// A collider within the fan's bounds and what its tests need that no ray changes.
  struct Candidate {
    enum class Kind { Polygon, Circle, Other };
    b2Fixture* fixture = nullptr;
    int32 childIndex = 0;
    Collider2D* collider = nullptr;
    const int* layer = nullptr;  ///< its object's, read at every test
    Kind kind = Kind::Other;
    // Its fat box, and the box's centre and half-size for the segment's separating axis.
    b2AABB box{};
    b2Vec2 originFromCentre{};
    b2Vec2 extents{};
    // Polygons: the body's transform, the origin in the polygon's frame, the sides' normals,
    // each side's distance from the origin along its normal, and the normals in the world.
    b2Transform xf{};
    b2Vec2 localOrigin{};
    int32 count = 0;
    b2Vec2 normals[b2_maxPolygonVertices]{};
    float numerators[b2_maxPolygonVertices]{};
    b2Vec2 worldNormals[b2_maxPolygonVertices]{};
    // Circles: the centre to the origin, and its squared length less the squared radius.
    b2Vec2 fromCentre{};
    float reachTerm = 0;
  };
  /// The rays that may meet a candidate, first to last inclusive.
  struct Reach {
    int first = 0;
    int last = 0;
  };

  /// The closest collider ray `ray` meets among the gathered ones.
  RaycastHit2D CastRay(size_t ray) const;
  void Gather(const b2BroadPhase& broadPhase, std::uint64_t worldChanges);
  void MakeKeys();
  void Prepare(Candidate& c) const;
  Reach ReachOf(const b2AABB& box) const;
  /// The candidate's own ray test, as its shape would run it on the segment p1 -> `p2`.
  bool RayCast(const Candidate& c, b2Vec2 p2, float maxFraction, b2RayCastOutput* out) const;

  Vec2 origin_{};
  float distance_ = 0;
  float length_ = 0;  ///< of the segments cast: the distance, at most kMaxRayDistance
  LayerMask mask_{};
  std::vector<Vec2> given_;       ///< the directions as the fan was given them
  std::vector<Vec2> directions_;  ///< the same at unit length
  /// Each ray's place in the fan's turn (see TurnKey), growing from the first ray to the last,
  /// when `ordered_`: the rays turn one way, within 60 degrees of the middle one.
  std::vector<float> turnKeys_;
  bool ordered_ = false;
  bool keysMade_ = false;
  float turnSign_ = 1;
  b2Vec2 middle_{};

  bool gathered_ = false;
  std::uint64_t gatheredAsOf_ = 0;
  std::vector<Candidate> candidates_;
  /// For each ray, one bit per candidate it may meet, in the candidates' order: a ray visits
  /// only those, with no test of the others.
  static constexpr size_t kWordBits = 64;
  size_t words_ = 0;  ///< of the bits, a ray
  std::vector<std::uint64_t> reachable_;
};

}  // namespace engine
