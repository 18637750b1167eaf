#pragma once
// Camera: an orthographic view of the world. It looks from its transform's position;
// orthographicSize is half the view height in world units, the width follows the screen's
// aspect. The main camera is the first enabled camera on an active object, in creation order.
// Screen points are target pixels, origin top-left, y down (the space of Input and the canvas).

#include "engine/core/ReferenceScreen.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera)

  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  /// The main camera, or nullptr when no camera is enabled.
  static Camera* main();

  /// World point to screen pixels on a target of `screenSize`.
  Vec2 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  /// Screen pixels back to the world (z = the camera's z).
  Vec3 ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const;
  /// The same in Input's pixels: the game's 1080 x 1920 reference frame, whatever the size of
  /// the picture drawn (the window and the image back ends scale that frame).
  static constexpr Vec2 kInputScreen = ReferenceScreen::kSize;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  /// Half the view width in world units on a target of `screenSize`.
  float HalfWidth(Vec2 screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
