#include "game/ui/PatternMoving.h"

#include "engine/core/Time.h"

namespace game {

void PatternMoving::Update() {
  if (!bg) return;
  mainTextureOffset_ = engine::Vec2::Lerp(mainTextureOffset_, mainTextureOffset_ + axis,
                                          engine::Clamp01(engine::Time::fixedDeltaTime));
}

}  // namespace game
