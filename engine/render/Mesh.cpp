/*
 * Copies geometry into the mesh's own vectors, checks indices as they arrive and computes a
 * bounding box on request.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::span<const Vec3> vertices) { vertices_.assign(vertices.begin(), vertices.end()); }

void Mesh::SetUVs(std::span<const Vec2> uvs) { uv_.assign(uvs.begin(), uvs.end()); }

void Mesh::SetColors(std::span<const Color> colors) { colors_.assign(colors.begin(), colors.end()); }

void Mesh::SetTriangles(std::span<const int> triangles) {
  const int n = vertexCount();
  // Checked against the vertices held now and not again later, so set vertices before triangles.
  // An empty list passes and simply leaves no triangles.
  const bool inRange = std::all_of(triangles.begin(), triangles.end(), [n](int i) { return i >= 0 && i < n; });
  if (triangles.size() % 3 != 0 || !inRange) {
    Log::Errorf("mesh triangles rejected: {} indices for {} vertices", triangles.size(), n);
    triangles_.clear();
    return;
  }
  triangles_.assign(triangles.begin(), triangles.end());
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  triangles_.clear();
  colors_.clear();
  bounds_ = {};
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex so the origin is not pulled into the box: x from 2 to 6 gives centre
  // 4, size 4.
  Vec3 lo = vertices_.front(), hi = lo;
  for (const Vec3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
