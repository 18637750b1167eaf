/*
 * Turns the mesh's vertices into world points, in the same order so its indices and colours still
 * fit, and fills them through the canvas.
 */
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
  const Transform* t = transform();
  // Keeps capacity for the next frame.
  world_.clear();
  for (const Vec3& v : mesh.vertices()) world_.push_back(t->TransformPoint(v).xy());
  canvas.FillTriangles(world_, mesh.triangles(), mesh.colors(), material.color);
}

}  // namespace engine
