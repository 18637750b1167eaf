/*
 * Triangulates a sprite's shapes one by one and appends them to shared arrays, keeping their
 * order.
 */
#include "engine/render/FlatSpriteMesh.h"

#include <algorithm>

#include "engine/render/PolygonTriangulator.h"

namespace engine {

FlatSpriteMesh FlatSpriteMesh::Build(const Sprite& sprite, PolygonTriangulator& triangulator) {
  FlatSpriteMesh mesh;
  // At least 1 each way, so the divisions below never meet zero.
  const Vec2 size{std::max(sprite.size.x, 1.0f), std::max(sprite.size.y, 1.0f)};
  std::vector<int> shapeIndices;
  for (const SpriteShape& shape : sprite.shapes) {
    triangulator.Triangulate(shape.points, shapeIndices);
    if (shapeIndices.empty()) continue;
    ++mesh.shapes;
    if (shape.color.a < 1) mesh.opaque = false;
    // Indices count within a shape: after one of 4 points, index 2 becomes 6.
    const int base = static_cast<int>(mesh.uvs.size());
    for (Vec2 p : shape.points) {
      mesh.uvs.push_back({p.x / size.x, p.y / size.y});
      mesh.colors.push_back(shape.color);
    }
    for (int i : shapeIndices) mesh.indices.push_back(base + i);
  }
  return mesh;
}

}  // namespace engine
