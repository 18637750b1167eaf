#pragma once
// MeshFilter: holds the mesh its object's MeshRenderer draws. Copies (Instantiate) share it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter)

  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
