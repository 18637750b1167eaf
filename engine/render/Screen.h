#pragma once
// Screen: the size of the display the game runs on, in pixels, and its safe area. Installing a
// render back end sets it to the size that back end draws (the window's frame, the picture of a
// headless run, the null renderer's size in tests); Input's pointer positions are pixels of this
// screen (y down). It starts as the game's 1080 x 1920 reference.

#include "engine/core/ReferenceScreen.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

struct Screen {
  static constexpr int kReferenceWidth = ReferenceScreen::kWidth;
  static constexpr int kReferenceHeight = ReferenceScreen::kHeight;

  static inline int width = kReferenceWidth;
  static inline int height = kReferenceHeight;
  /// The part of the screen free of notches and rounded corners, in pixels measured from the
  /// lower-left corner (y up), as phones report it.
  static inline Rect safeArea{0, 0, kReferenceWidth, kReferenceHeight};
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;

  /// A new screen size; the safe area becomes the whole screen.
  static void SetSize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
  static void Reset() {
    SetSize(kReferenceWidth, kReferenceHeight);
    orientation = ScreenOrientation::Portrait;
  }
};

}  // namespace engine
