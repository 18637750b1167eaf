#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object, each vertex mapped through the
// object's transform, filled with the material colour (times the mesh's vertex colours).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

/// How a mesh is filled: a flat colour (the cone's normal and alert looks are two materials).
struct Material {
  std::string name;
  Color color;
};

class MeshRenderer : public Behaviour, public WorldDrawable {
  ENGINE_COMPONENT(MeshRenderer)

  MeshRenderer() = default;
  /// A copy keeps the material and order, not the scratch buffers.
  MeshRenderer(const MeshRenderer& o)
      : Behaviour(o), WorldDrawable(o), material(o.material), sortingOrder(o.sortingOrder) {}

  Material material;
  int sortingOrder = 0;

  void SetMaterial(const Material& m) { material = m; }

  void OnEnable() override { JoinWorldPass(*this); }
  void OnDisable() override { LeaveWorldPass(*this); }
  int drawOrder() const override { return sortingOrder; }
  void DrawWorld(WorldCanvas& canvas) override;

 private:
  std::vector<Vec2> world_;
};

}  // namespace engine
