/*
 * Ties layer numbers 8 to 11 to name strings; kDefault, layer 0, gets no name here.
 */
#include "game/scenes/GameLayers.h"

namespace game {

void GameLayers::RegisterNames() {
  engine::LayerMask::SetLayerName(kPlayer, "Player");
  engine::LayerMask::SetLayerName(kCover, "Cover");
  engine::LayerMask::SetLayerName(kBird, "Bird");
  engine::LayerMask::SetLayerName(kRoadObject, "RoadObject");
}

}  // namespace game
