#pragma once
// CanvasScaler: sizes its canvas from the screen so that layouts authored at the reference
// resolution fit any phone. The scale factor blends, in log space, the ratio of the screen's width
// to the reference width (match 0) with the ratio of the heights (match 1); the canvas then
// measures screen / scaleFactor canvas units.

#include "engine/core/ReferenceScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)

  static constexpr Vec2 kReferenceResolution = ReferenceScreen::kSize;

  Vec2 referenceResolution = kReferenceResolution;
  /// 0 keeps the reference width across the screen, 1 keeps the reference height.
  float matchWidthOrHeight = 0;
  /// Keeps the whole reference frame on screen whatever its shape, in place of the match above:
  /// the width on screens as tall as the reference or taller, the height on wider ones.
  bool fitReference = false;

  /// The match that keeps the whole of `reference` on a screen of `screenSize`.
  static float MatchToFit(Vec2 screenSize, Vec2 reference);
  /// The screen pixels per canvas unit for a screen of the given size.
  float ScaleFactorFor(Vec2 screenSize) const;
};

}  // namespace engine
