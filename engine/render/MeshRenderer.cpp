#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::DrawWorld(WorldCanvas& canvas) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return;
  const Mesh& mesh = *filter->mesh;
  if (mesh.triangles().empty()) return;
  // The transform is affine in x and y: three points give it, rather than walking the parents
  // once per vertex.
  const Transform* t = transform();
  const Vec2 origin = t->TransformPoint({0, 0, 0}).xy();
  const Vec2 alongX = t->TransformPoint({1, 0, 0}).xy() - origin;
  const Vec2 alongY = t->TransformPoint({0, 1, 0}).xy() - origin;
  world_.clear();
  for (const Vec3& v : mesh.vertices()) world_.push_back(origin + alongX * v.x + alongY * v.y);
  canvas.FillTriangles(world_, mesh.triangles(), mesh.colors(), material.color);
}

}  // namespace engine
