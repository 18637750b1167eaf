#pragma once
// PatternMoving: a background pattern that scrolls. Every frame the offset of its main texture
// ("_MainTex") moves by `axis` times the fixed step length, whatever the frame's real duration.
//
// The UI's Image has no material or texture offset yet: the offset is kept here (and read by
// tests) until the image can draw with it, so the pattern does not move on screen for now.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class PatternMoving : public engine::Behaviour {
  ENGINE_COMPONENT(PatternMoving)

  /// The name of the texture whose offset scrolls.
  static constexpr const char* kMainTexture = "_MainTex";

  engine::Ref<engine::Image> bg;
  /// Texture-offset change per step.
  engine::Vec2 axis;

  /// The main texture's current offset.
  engine::Vec2 mainTextureOffset() const { return mainTextureOffset_; }

  void Update() override;

 private:
  engine::Vec2 mainTextureOffset_;
};

}  // namespace game
