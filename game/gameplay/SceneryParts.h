#pragma once
// SceneryParts: the scene objects the road's scenery is made of, as the scene's builder makes
// them: the sky, the road tiles, the roadside decoration slots and the Halloween dressing.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

struct SceneryParts {
  engine::Ref<engine::SpriteRenderer> bg;                  ///< the sky behind everything
  std::vector<engine::Ref<engine::SpriteRenderer>> roads;  ///< the road tiles, all one width, in a ring
  engine::Ref<engine::Transform> decoTrf;                  ///< the decorations' container (half the road's speed)
  std::vector<engine::Ref<engine::SpriteRenderer>> decos;  ///< the decoration slots, in a ring
  engine::SpritePtr hlwBg;                                 ///< the Halloween sky
  engine::SpritePtr hlwRoad;                               ///< the Halloween road tile
  engine::Ref<engine::GameObject> hlwPot;                  ///< the Halloween pumpkin by the road
  engine::Ref<engine::GameObject> batEff;                  ///< the Halloween bats in the sky
};

}  // namespace game
