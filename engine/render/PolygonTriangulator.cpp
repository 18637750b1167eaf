/*
 * Fills the index list with triangles for one outline. The signed area tells the winding, and
 * multiplying each turn by that sign lets one set of tests serve both directions. A convex outline
 * becomes a fan; otherwise corners that form empty triangles are cut until three remain. Either
 * way n points, from three up, give n - 2 triangles.
 */
#include "engine/render/PolygonTriangulator.h"

namespace engine {

namespace {

// Twice the signed area of o, a, b: positive for one turning direction, negative for the other,
// zero when collinear.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(std::span<const Vec2> p) {
  float area = 0;
  // j trails i and starts at the last point, which closes the outline.
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
  return area * 0.5f;
}

/// True when every turn has the same sign as `orientation` (collinear points allowed).
bool IsConvex(std::span<const Vec2> p, float orientation) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) * orientation < 0) return false;
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
  return Cross(a, b, p) * orientation >= 0 && Cross(b, c, p) * orientation >= 0 && Cross(c, a, p) * orientation >= 0;
}

}  // namespace

void PolygonTriangulator::Triangulate(std::span<const Vec2> points, std::vector<int>& indices) {
  indices.clear();
  const int n = static_cast<int>(points.size());
  if (n < 3) return;
  const float area = SignedArea(points);
  const float orientation = area >= 0 ? 1.0f : -1.0f;
  if (IsConvex(points, orientation)) {
    for (int i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
    return;
  }

  remaining_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) remaining_[static_cast<size_t>(i)] = i;
  int left = n;
  int misses = 0;  // consecutive corners that were no ear: a full lap of them means a degenerate rest
  int at = 0;
  while (left > 3) {
    const int prev = remaining_[static_cast<size_t>((at + left - 1) % left)];
    const int cur = remaining_[static_cast<size_t>(at % left)];
    const int next = remaining_[static_cast<size_t>((at + 1) % left)];
    const Vec2 a = points[static_cast<size_t>(prev)], b = points[static_cast<size_t>(cur)],
               c = points[static_cast<size_t>(next)];
    // An ear must turn with the outline and hold no other remaining corner.
    bool ear = Cross(a, b, c) * orientation > 0;
    for (int k = 0; ear && k < left; ++k) {
      const int v = remaining_[static_cast<size_t>(k)];
      if (v == prev || v == cur || v == next) continue;
      const Vec2 p = points[static_cast<size_t>(v)];
      // A point repeated on a triangle corner would count as inside, since edges do, and block the
      // ear.
      if (p == a || p == b || p == c) continue;
      ear = !InTriangle(p, a, b, c, orientation);
    }
    if (ear || misses >= left) {
      // A degenerate rest (collinear or touching points) is cut anyway so the loop ends.
      indices.insert(indices.end(), {prev, cur, next});
      remaining_.erase(remaining_.begin() + (at % left));
      --left;
      misses = 0;
      // Removing the last corner leaves at equal to left, so it wraps to 0.
      at = at % (left + 1);
      if (at >= left) at = 0;
    } else {
      ++misses;
      at = (at + 1) % left;
    }
  }
  indices.insert(indices.end(), {remaining_[0], remaining_[1], remaining_[2]});
}

}  // namespace engine
