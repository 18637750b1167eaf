#pragma once
// PolygonTriangulator: splits a simple polygon (convex or concave, either winding) into
// triangles, so back ends that only draw triangles can fill any outline.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonTriangulator {
 public:
  /// Replaces `indices` with triangles (three indices into `points` each) covering the polygon.
  /// Convex outlines become a fan; concave ones are clipped ear by ear. Fewer than three points
  /// give no triangles. Reuses the storage of `indices` and of the triangulator's scratch.
  void Triangulate(std::span<const Vec2> points, std::vector<int>& indices);

 private:
  std::vector<int> remaining_;
};

}  // namespace engine
