#pragma once
// The darker edge drawn around a vision cone's fan, so the cone reads against any backdrop:
// a band of constant width along the fan's outline (apex, the rays' ends in order, apex again).

#include <span>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

/// Rebuilds `edge` as the outline of `fan` (the apex first, then the rays' ends in order), a
/// band `width` wide lying inside the fan's rim. A fan of fewer than two ray ends draws nothing.
/// In place: over an edge that outlines a fan of the same size, only the vertices are written
/// and nothing is allocated.
void BuildConeOutline(std::span<const engine::Vec3> fan, float width, engine::Mesh& edge);

}  // namespace game
