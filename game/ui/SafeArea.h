#pragma once
// SafeArea: keeps a panel's rectangle inside the screen's safe area (clear of notches and rounded
// corners) and above the banner ad. When enabled and then every frame it works out the wanted
// area; only when that area or the screen orientation changes does it move the panel's vertical
// anchors (the horizontal ones stay as authored).

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"

namespace game {

class SafeArea : public engine::Behaviour {
  ENGINE_COMPONENT(SafeArea)

  /// The banner's height is the screen width divided by this.
  static constexpr float kDefaultNum = 6;

  /// Whether the banner ad is on screen. The ad controller installs its answer; until then no
  /// banner is counted.
  static inline std::function<bool()> isBannerShown = [] { return false; };

  /// The rectangle of this object, taken when enabled.
  engine::Ref<engine::RectTransform> panel;
  /// The area last applied, in pixels (y up from the bottom of the screen).
  engine::Rect lastSafeArea;
  /// The banner offset last computed, in pixels.
  engine::Rect lastOffsetArea;
  engine::ScreenOrientation lastScreenOrientation = engine::ScreenOrientation::AutoRotation;
  float num = kDefaultNum;

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace game
