#pragma once
// FlatSpriteMesh: a vector sprite's shapes as one triangle list, in the sprite's own unit square
// (0..1 across and down), so a back end can draw them straight into a quad instead of through a
// texture. A full-screen backdrop of a few dozen rectangles is a hundred triangles against
// millions of texels.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class PolygonTriangulator;

struct FlatSpriteMesh {
  /// What one triangle is worth in texels: geometry is chosen while the drawing covers at least
  /// this many output pixels per triangle.
  static constexpr float kPixelsPerTriangle = 1024;

  std::vector<Vec2> uvs;       ///< each point's place in the sprite, 0..1 across and down
  std::vector<Color> colors;   ///< each point's shape colour
  std::vector<int> indices;    ///< three per triangle, back to front
  int shapes = 0;              ///< shapes with at least one triangle
  bool opaque = true;          ///< no shape lets what is behind it show through

  static FlatSpriteMesh Build(const Sprite& sprite, PolygonTriangulator& triangulator);

  int triangles() const { return static_cast<int>(indices.size() / 3); }
  /// True when the shapes drawn as triangles over `drawnPixels` output pixels, `faded` or not,
  /// cost less than a texture of that size and look the same. Opaque shapes blend with nothing
  /// but the scene, so drawn one by one they give what their picture would; faded, only a lone
  /// shape does, as overlapping ones would show through each other.
  bool DrawsAsTexture(float drawnPixels, bool faded) const {
    return !opaque || indices.empty() || (faded && shapes > 1) ||
           static_cast<float>(triangles()) * kPixelsPerTriangle > drawnPixels;
  }
};

}  // namespace engine
