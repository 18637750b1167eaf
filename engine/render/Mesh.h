#pragma once
// Mesh: vertices, triangles and optional per-vertex colours and texture coordinates, built at
// run time (the vision cone rebuilds its fan every frame). Setting data copies it into storage
// the mesh keeps: once that storage is big enough, rebuilding a mesh of the same size or smaller
// allocates nothing.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 size;
};

class Mesh {
 public:
  void SetVertices(std::span<const Vec3> vertices);
  void SetUVs(std::span<const Vec2> uvs);
  /// Every three indices make a triangle. A count that is not a multiple of three, or an index
  /// outside the vertices, is logged and the triangles are cleared (nothing is drawn).
  void SetTriangles(std::span<const int> triangles);
  /// One colour per vertex (or none: the renderer's material colour alone).
  void SetColors(std::span<const Color> colors);
  /// Empties the mesh, keeping its storage.
  void Clear();

  /// The vertices, to be moved in place: their number, and so the triangles, stay as they are
  /// (a mesh rebuilt every frame in the same shape writes only its vertices).
  std::span<Vec3> MutableVertices() { return vertices_; }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<Color>& colors() const { return colors_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  /// Bounds enclosing every vertex.
  void RecalculateBounds();

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<int> triangles_;
  std::vector<Color> colors_;
  Bounds bounds_;
};

}  // namespace engine
