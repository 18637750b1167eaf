#include "engine/physics/RayFan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DLinks.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

/// How far the rays of a fan whose reach is worked out may turn from its middle ray: the sine
/// that orders them grows slowly near a quarter turn, and up to here it grows fast enough that
/// the margins below are far above its rounding.
constexpr float kWidestTurn = 0.866f;  // the sine of 60 degrees

/// Grows with the angle from the unit `middle` to `w`, for angles up to a quarter turn either way
/// (the sine of the angle), and holds at -2 and 2 beyond: the order of the angles, for no
/// arctangent.
float TurnKey(b2Vec2 middle, b2Vec2 w) {
  const float along = b2Dot(middle, w);
  const float across = b2Cross(middle, w);
  if (along <= 0) return across >= 0 ? 2.0f : -2.0f;
  return across / w.Length();
}

/// Farther from the origin than this, a collider is tested by every ray: up to here the 0.1
/// its fat box adds on every side is worth far more angle than the turn keys' rounding.
constexpr float kFarthestReach = 1000.0f;

}  // namespace

RayFan::RayFan() {
  constexpr size_t kReservedCandidates = 256;
  candidates_.reserve(kReservedCandidates);
  constexpr size_t kReservedRays = 128;
  reachable_.reserve(kReservedRays * kReservedCandidates / kWordBits);
}

void RayFan::Begin(Vec2 origin, std::span<const Vec2> directions, float distance, LayerMask mask) {
  origin_ = origin;
  distance_ = distance;
  length_ = std::min(distance, kMaxRayDistance);
  mask_ = mask;
  gathered_ = false;
  // A cone's rays keep their directions while it only grows or moves, and a watcher's cones
  // share theirs: the same directions as the last fan's, to the bit, keep its unit directions
  // and turn keys.
  const bool sameDirections = directions.size() == given_.size() &&
                              std::memcmp(directions.data(), given_.data(), directions.size_bytes()) == 0;
  if (sameDirections) return;
  given_.assign(directions.begin(), directions.end());
  directions_.resize(directions.size());
  for (size_t i = 0; i < directions.size(); ++i) directions_[i] = directions[i].Normalized();
  keysMade_ = false;
}

void RayFan::MakeKeys() {
  keysMade_ = true;
  ordered_ = false;
  const size_t n = size();
  if (n == 0) return;
  middle_ = ToB2(directions_[n / 2]);
  if (middle_.x == 0 && middle_.y == 0) return;
  // The rays are of unit length: the sine of each one's angle from the middle is a cross
  // product, counted in the fan's own sense of turn so that the keys grow from the first ray to
  // the last.
  turnKeys_.resize(n);
  for (size_t i = 0; i < n; ++i) turnKeys_[i] = b2Cross(middle_, ToB2(directions_[i]));
  turnSign_ = turnKeys_.back() < turnKeys_.front() ? -1.0f : 1.0f;
  float previous = -kWidestTurn;
  for (size_t i = 0; i < n; ++i) {
    float& key = turnKeys_[i];
    key *= turnSign_;
    // Behind the middle's side, beyond the widest turn, or turning back: no reach is worked out.
    if (!(b2Dot(middle_, ToB2(directions_[i])) > 0) || !(key >= previous) || !(key <= kWidestTurn)) return;
    previous = key;
  }
  ordered_ = true;
}

RayFan::Reach RayFan::ReachOf(const b2AABB& box) const {
  const int lastRay = static_cast<int>(size()) - 1;
  const Reach every{0, lastRay};
  if (!ordered_) return every;
  // From an origin outside a box, the directions that meet it lie between those of its
  // corners: the rays whose keys fall between the corners' keys, and one more on either side.
  const b2Vec2 o = ToB2(origin_);
  if (box.lowerBound.x <= o.x && o.x <= box.upperBound.x && box.lowerBound.y <= o.y && o.y <= box.upperBound.y)
    return every;
  const b2Vec2 corners[] = {box.lowerBound, {box.upperBound.x, box.lowerBound.y}, box.upperBound,
                            {box.lowerBound.x, box.upperBound.y}};
  float low = std::numeric_limits<float>::infinity(), high = -low;
  for (const b2Vec2& corner : corners) {
    const b2Vec2 w = corner - o;
    if (std::max(std::abs(w.x), std::abs(w.y)) > kFarthestReach) return every;
    const float key = turnSign_ * TurnKey(middle_, w);
    low = std::min(low, key);
    high = std::max(high, key);
  }
  // A box behind the origin whose corners straddle the half turn spans every key: all rays.
  const auto first = std::lower_bound(turnKeys_.begin(), turnKeys_.end(), low) - turnKeys_.begin() - 1;
  const auto last = std::upper_bound(turnKeys_.begin(), turnKeys_.end(), high) - turnKeys_.begin();
  return {std::max(static_cast<int>(first), 0), std::min(static_cast<int>(last), lastRay)};
}

void RayFan::Prepare(Candidate& c) const {
  const b2Vec2 p1 = ToB2(origin_);
  c.originFromCentre = p1 - c.box.GetCenter();
  c.extents = c.box.GetExtents();
  const b2Shape* shape = c.fixture->GetShape();
  const b2Transform& xf = c.fixture->GetBody()->GetTransform();
  // The terms below are those the shapes' own ray tests compute from the segment's start, in
  // the same order, so each ray's result is theirs to the last bit.
  switch (shape->GetType()) {
    case b2Shape::e_polygon: {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      c.kind = Candidate::Kind::Polygon;
      c.xf = xf;
      c.localOrigin = b2MulT(xf.q, p1 - xf.p);
      c.count = polygon->m_count;
      for (int32 i = 0; i < polygon->m_count; ++i) {
        c.normals[i] = polygon->m_normals[i];
        c.numerators[i] = b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - c.localOrigin);
        c.worldNormals[i] = b2Mul(xf.q, polygon->m_normals[i]);
      }
      break;
    }
    case b2Shape::e_circle: {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      c.kind = Candidate::Kind::Circle;
      const b2Vec2 position = xf.p + b2Mul(xf.q, circle->m_p);
      c.fromCentre = p1 - position;
      c.reachTerm = b2Dot(c.fromCentre, c.fromCentre) - circle->m_radius * circle->m_radius;
      break;
    }
    default: c.kind = Candidate::Kind::Other; break;
  }
}

void RayFan::Gather(const b2BroadPhase& broadPhase, std::uint64_t worldChanges) {
  // The fan's bounds: its apex and the far end of every ray.
  const b2Vec2 o = ToB2(origin_);
  b2AABB bounds;
  bounds.lowerBound = bounds.upperBound = o;
  for (const Vec2 direction : directions_) {
    const b2Vec2 end = ToB2(origin_ + direction * length_);
    bounds.lowerBound = b2Min(bounds.lowerBound, end);
    bounds.upperBound = b2Max(bounds.upperBound, end);
  }
  // The colliders on the mask within them, in the order the tree's own ray cast visits them.
  struct Collect {
    const b2BroadPhase& broadPhase;
    LayerMask mask;
    std::vector<Candidate>& out;
    bool QueryCallback(int32 proxyId) {
      const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
      Collider2D* collider = ColliderOf(proxy->fixture);
      if (!mask.Contains(collider->gameObject()->layer())) return true;
      Candidate& c = out.emplace_back();
      c.fixture = proxy->fixture;
      c.childIndex = proxy->childIndex;
      c.collider = collider;
      c.layer = &collider->gameObject()->layer();
      c.box = broadPhase.GetFatAABB(proxyId);
      return true;
    }
  };
  candidates_.clear();
  Collect collect{broadPhase, mask_, candidates_};
  broadPhase.Query(&collect, bounds);
  if (!candidates_.empty() && !keysMade_) MakeKeys();
  words_ = (candidates_.size() + kWordBits - 1) / kWordBits;
  reachable_.assign(size() * words_, 0);
  for (size_t k = 0; k < candidates_.size(); ++k) {
    Prepare(candidates_[k]);
    const Reach reach = ReachOf(candidates_[k].box);
    const std::uint64_t bit = std::uint64_t{1} << (k % kWordBits);
    for (int ray = reach.first; ray <= reach.last; ++ray)
      reachable_[static_cast<size_t>(ray) * words_ + k / kWordBits] |= bit;
  }
  gathered_ = true;
  gatheredAsOf_ = worldChanges;
}

bool RayFan::RayCast(const Candidate& c, b2Vec2 p2, float maxFraction, b2RayCastOutput* out) const {
  switch (c.kind) {
    case Candidate::Kind::Polygon: {
      const b2Vec2 d = b2MulT(c.xf.q, p2 - c.xf.p) - c.localOrigin;
      float lower = 0.0f, upper = maxFraction;
      int32 index = -1;
      for (int32 i = 0; i < c.count; ++i) {
        const float numerator = c.numerators[i];
        const float denominator = b2Dot(c.normals[i], d);
        if (denominator == 0.0f) {
          if (numerator < 0.0f) return false;  // parallel to this side, outside it
        } else if (denominator < 0.0f && numerator < lower * denominator) {
          lower = numerator / denominator;  // enters this side's half-plane
          index = i;
        } else if (denominator > 0.0f && numerator < upper * denominator) {
          upper = numerator / denominator;  // leaves it
        }
        if (upper < lower) return false;
      }
      if (index < 0) return false;
      out->fraction = lower;
      out->normal = c.worldNormals[index];
      return true;
    }
    case Candidate::Kind::Circle: {
      const b2Vec2 r = p2 - ToB2(origin_);
      const float along = b2Dot(c.fromCentre, r);
      const float rr = b2Dot(r, r);
      const float sigma = along * along - rr * c.reachTerm;
      if (sigma < 0.0f || rr < b2_epsilon) return false;
      float a = -(along + b2Sqrt(sigma));
      if (!(0.0f <= a && a <= maxFraction * rr)) return false;
      a /= rr;
      out->fraction = a;
      out->normal = c.fromCentre + a * r;
      out->normal.Normalize();
      return true;
    }
    case Candidate::Kind::Other: {
      b2RayCastInput input;
      input.p1 = ToB2(origin_);
      input.p2 = p2;
      input.maxFraction = maxFraction;
      return c.fixture->RayCast(out, input, c.childIndex);
    }
  }
  return false;
}

void RayFan::Cast(std::span<RaycastHit2D> hits, size_t first, const b2BroadPhase& broadPhase,
                  std::uint64_t worldChanges) {
  if (first >= size()) return;
  if (!(distance_ > 0)) {  // also refuses NaN
    std::fill(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.begin() + static_cast<std::ptrdiff_t>(size()),
              RaycastHit2D{});
    return;
  }
  if (!gathered_ || gatheredAsOf_ != worldChanges) Gather(broadPhase, worldChanges);
  for (size_t ray = first; ray < size(); ++ray) {
    const auto bits = std::span(reachable_).subspan(ray * words_, words_);
    const bool meetsAny = std::any_of(bits.begin(), bits.end(), [](std::uint64_t word) { return word != 0; });
    hits[ray] = meetsAny && directions_[ray] != Vec2{} ? CastRay(ray) : RaycastHit2D{};
  }
}

RaycastHit2D RayFan::CastRay(size_t ray) const {
  const Vec2 dir = directions_[ray];
  const b2Vec2 p1 = ToB2(origin_);
  const b2Vec2 p2 = ToB2(origin_ + dir * length_);
  // The segment's normal, and its box, clipped at each hit as the tree clips it. The normal is
  // left at the segment's length (the tree makes it a unit first): only a line that misses a
  // box by a rounding error could be judged otherwise, and such a line misses the shape by the
  // 0.1 the fat box adds around it.
  const b2Vec2 across = b2Cross(1.0f, p2 - p1);
  const b2Vec2 absAcross = b2Abs(across);
  float maxFraction = 1;
  b2AABB segment;
  const b2Vec2 end = p1 + maxFraction * (p2 - p1);  // as the tree computes it, rounding included
  segment.lowerBound = b2Min(p1, end);
  segment.upperBound = b2Max(p1, end);
  const Candidate* closest = nullptr;
  b2RayCastOutput closestOut{};
  bool ended = false;
  for (size_t word = 0; word < words_ && !ended; ++word) {
    for (std::uint64_t bits = reachable_[ray * words_ + word]; bits != 0 && !ended; bits &= bits - 1) {
      const Candidate& c = candidates_[word * kWordBits + static_cast<size_t>(std::countr_zero(bits))];
      // The tree's two tests of the box: the segment's box misses it, or its line passes it by.
      if (!b2TestOverlap(c.box, segment)) continue;
      if (b2Abs(b2Dot(across, c.originFromCentre)) - b2Dot(absAcross, c.extents) > 0.0f) continue;
      // The layer is read now, as the tree's ray cast reads it.
      if (!mask_.Contains(*c.layer)) continue;
      b2RayCastOutput out;
      if (!RayCast(c, p2, maxFraction, &out)) continue;
      closest = &c;
      closestOut = out;
      ended = out.fraction == 0.0f;  // the tree's cast ends here too
      maxFraction = out.fraction;
      const b2Vec2 t = p1 + maxFraction * (p2 - p1);
      segment.lowerBound = b2Min(p1, t);
      segment.upperBound = b2Max(p1, t);
    }
  }
  RaycastHit2D hit;
  if (!closest) return hit;
  hit.collider = closest->collider;
  hit.point = origin_ + dir * (closestOut.fraction * length_);
  hit.normal = FromB2(closestOut.normal);
  hit.fraction = closestOut.fraction;
  hit.distance = closestOut.fraction * length_;
  return hit;
}

}  // namespace engine
