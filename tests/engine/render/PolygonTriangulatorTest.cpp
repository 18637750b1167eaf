/*
 * Checks a polygon triangulator by area: the triangles it returns, as index triples into the input
 * points, must add up to the area of the outline. The shapes include both windings, concave
 * outlines and collinear points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PolygonTriangulator.h"

namespace engine::test {
namespace {

// Shoelace formula. j trails i and starts at the last point, which closes the outline; fabs drops
// the sign, so winding does not matter.
float Area(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(a) / 2;
}

TEST(PolygonTriangulator, TrianglesCoverExactlyThePolygon) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  } cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
      {"U shape", {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}},
      {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}},
      {"star",
       {{0, 3}, {1, 1}, {3, 1}, {1.5f, -0.5f}, {2, -3}, {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1}, {-1, 1}}},
      {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}},
  };
  PolygonTriangulator tri;
  std::vector<int> indices;
  for (const Case& c : cases) {
    tri.Triangulate(c.points, indices);
    // A simple polygon of n points splits into n - 2 triangles: the U shape has 8 points, so 6
    // triangles and 18 indices.
    ASSERT_EQ(indices.size(), (c.points.size() - 2) * 3) << c.name;
    float covered = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vec2 t[] = {c.points[static_cast<size_t>(indices[i])], c.points[static_cast<size_t>(indices[i + 1])],
                        c.points[static_cast<size_t>(indices[i + 2])]};
      covered += Area(t);
    }
    EXPECT_NEAR(covered, Area(c.points), 1e-4) << c.name << ": no overlap and no gap";
  }
}

TEST(PolygonTriangulator, FewerThanThreePointsGiveNothing) {
  PolygonTriangulator tri;
  // Starts with stale indices, so the test passes only if Triangulate empties the vector.
  std::vector<int> indices{1, 2, 3};
  const Vec2 two[] = {{0, 0}, {1, 1}};
  tri.Triangulate(two, indices);
  EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace engine::test
