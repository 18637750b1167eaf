#include "game/gameplay/ConeOutline.h"

#include <vector>

namespace game {

namespace {
// Like the fan's, the edge's bounds are wide enough that it is never culled.
constexpr float kBoundsSide = 1000.0f;
// Each segment of the outline is a quad: its two ends, then the same ends moved inside.
constexpr size_t kQuadVertices = 4;
constexpr int kQuadTriangles[] = {0, 1, 2, 0, 2, 3};

engine::Vec3 InwardNormal(engine::Vec3 from, engine::Vec3 to) {
  // The fan runs clockwise, so the inside of each outline segment lies to its right.
  const engine::Vec2 d = (to - from).xy();
  const float length = d.Length();
  if (length <= 0) return {};
  return {d.y / length, -d.x / length, 0};
}

/// Gives `edge` one quad per segment, its vertices still to be placed.
void ShapeBand(size_t segments, engine::Mesh& edge) {
  std::vector<int> triangles;
  triangles.reserve(segments * std::size(kQuadTriangles));
  for (size_t i = 0; i < segments; ++i)
    for (const int corner : kQuadTriangles) triangles.push_back(static_cast<int>(i * kQuadVertices) + corner);
  edge.SetVertices(std::vector<engine::Vec3>(segments * kQuadVertices));
  edge.SetTriangles(triangles);
}
}  // namespace

void BuildConeOutline(std::span<const engine::Vec3> fan, float width, engine::Mesh& edge) {
  // The closed outline apex -> rim -> apex: one segment from each point to the next.
  const size_t segments = fan.size() >= 3 ? fan.size() : 0;
  if (edge.vertices().size() != segments * kQuadVertices ||
      edge.triangles().size() != segments * std::size(kQuadTriangles))
    ShapeBand(segments, edge);
  // Every quad is made again: testing which ends moved costs more than it saves.
  std::span<engine::Vec3> vertices = edge.MutableVertices();
  for (size_t i = 0; i < segments; ++i) {
    const engine::Vec3 a = fan[i], b = i + 1 < fan.size() ? fan[i + 1] : fan[0];
    const engine::Vec3 in = InwardNormal(a, b) * width;
    engine::Vec3* quad = &vertices[i * kQuadVertices];
    quad[0] = a;
    quad[1] = b;
    quad[2] = b + in;
    quad[3] = a + in;
  }
  edge.SetBounds(fan.empty() ? engine::Bounds{} : engine::Bounds{fan[0], {kBoundsSide, kBoundsSide, kBoundsSide}});
}

}  // namespace game
