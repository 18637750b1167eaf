/*
 * Scrolls a texture by lerping its offset towards offset plus axis each frame; the clamp limits
 * one step to a whole axis.
 */
#include "game/ui/PatternMoving.h"

#include "engine/core/Time.h"

namespace game {

void PatternMoving::Update() {
  if (!bg) return;
  const engine::Vec2 offset = bg->textureOffset;
  bg->textureOffset = engine::Vec2::Lerp(offset, offset + axis, engine::Clamp01(engine::Time::fixedDeltaTime));
}

}  // namespace game
