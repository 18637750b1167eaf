#include "game/gameplay/ConeOutline.h"

#include <vector>

namespace game {

namespace {
// Like the fan's, the edge's bounds are wide enough that it is never culled.
constexpr float kBoundsSide = 1000.0f;

// The band's vertices and triangles, kept between rebuilds so a frame allocates nothing.
struct Scratch {
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
};

Scratch& OutlineScratch() {
  static Scratch scratch;
  return scratch;
}

engine::Vec3 InwardNormal(engine::Vec3 from, engine::Vec3 to) {
  // The fan runs clockwise, so the inside of each outline segment lies to its right.
  const engine::Vec2 d = (to - from).xy();
  const float length = d.Length();
  if (length <= 0) return {};
  return {d.y / length, -d.x / length, 0};
}
}  // namespace

void BuildConeOutline(std::span<const engine::Vec3> fan, float width, engine::Mesh& edge) {
  Scratch& s = OutlineScratch();
  s.vertices.clear();
  s.triangles.clear();
  if (fan.size() >= 3) {
    // The closed outline apex -> rim -> apex, one quad per segment.
    const size_t points = fan.size() + 1;
    auto at = [&](size_t i) { return fan[i % fan.size()]; };
    for (size_t i = 0; i + 1 < points; ++i) {
      const engine::Vec3 a = at(i), b = at(i + 1);
      const engine::Vec3 in = InwardNormal(a, b) * width;
      const int base = static_cast<int>(s.vertices.size());
      s.vertices.insert(s.vertices.end(), {a, b, b + in, a + in});
      s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  edge.SetVertices(s.vertices);
  edge.SetTriangles(s.triangles);
  edge.SetBounds(fan.empty() ? engine::Bounds{} : engine::Bounds{fan[0], {kBoundsSide, kBoundsSide, kBoundsSide}});
}

}  // namespace game
