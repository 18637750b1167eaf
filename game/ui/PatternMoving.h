#pragma once
// PatternMoving: a background pattern that scrolls. Every frame the offset of the image's main
// texture ("_MainTex") moves by `axis` times the fixed step length, whatever the frame's real
// duration.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class PatternMoving : public engine::Behaviour {
  ENGINE_COMPONENT(PatternMoving)

  /// The image whose texture scrolls.
  engine::Ref<engine::Image> bg;
  /// Texture-offset change per step.
  engine::Vec2 axis;

  void Update() override;
};

}  // namespace game
