#pragma once
// The darker edge drawn around a vision cone's fan, so the cone reads against any backdrop:
// a band of constant width along the fan's outline (apex, the rays' ends in order, apex again).

#include <span>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

class ConeOutline {
 public:
  explicit ConeOutline(float width) : width_(width) {}

  float width() const { return width_; }

  /// Rebuilds `edge` as the outline of `fan` (the apex first, then the rays' ends in order), a
  /// band `width` wide lying inside the fan's rim. A fan of fewer than two ray ends draws
  /// nothing. In place: when this outline last built `edge` from a fan of the same size, only
  /// the quads of the segments whose ends moved are made again, and nothing is allocated.
  void Build(std::span<const engine::Vec3> fan, engine::Mesh& edge);

 private:
  float width_;
  const engine::Mesh* built_ = nullptr;  ///< the edge this outline last built
};

}  // namespace game
