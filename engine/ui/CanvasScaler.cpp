/*
 * Turns a screen size into a canvas scale by blending the two axis ratios as logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::MatchToFit(Vec2 screen, Vec2 reference) {
  constexpr float kMatchWidth = 0, kMatchHeight = 1;
  if (screen.y <= 0 || reference.y <= 0) return kMatchWidth;
  return screen.x / screen.y > reference.x / reference.y ? kMatchHeight : kMatchWidth;
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  // Sizes of zero or less have no usable ratio, so the scale stays 1.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  const float match = fitReference ? MatchToFit(screen, referenceResolution) : matchWidthOrHeight;
  // Ratios 2 and 0.5 at match 0.5 blend to log 0, a scale of 1, where a plain average would give
  // 1.25.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

}  // namespace engine
