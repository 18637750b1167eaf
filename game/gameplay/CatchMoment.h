#pragma once
// CatchMoment: makes the moment of being seen readable. When a cone reaches the cat the
// controller hides every cone at once; this component then holds a picture of the cones as they
// were on the catching frame (they share the cones' meshes, which stop changing once the cones
// are off), freezes the cat in place for a beat, flashes the view and shakes the camera.
//
// Everything runs on unscaled time and is over long before the fail popup's moment, which the
// watcher's "found" times; nothing here touches the attempt, its flags or the random numbers.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class GameplayController;

class CatchMoment : public engine::Behaviour {
  ENGINE_COMPONENT(CatchMoment)

  /// The caught cones stay on screen this long.
  static constexpr float kHoldSeconds = 0.45f;
  /// The cat stands frozen this long before it plays its loss (the hit-stop).
  static constexpr float kFreezeSeconds = 0.2f;
  /// The flash starts this opaque and fades out over kFlashSeconds.
  static constexpr float kFlashAlpha = 0.5f;
  static constexpr float kFlashSeconds = 0.25f;
  /// The camera shakes this far (world units), fading over kShakeSeconds; kShakeHz swings a second.
  static constexpr float kShakeStrength = 0.18f;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeHz = 24.0f;

  /// One object per cone of the controller's list, in its order, drawing that cone's fan (and,
  /// with its first child, the edge); off until a catch.
  std::vector<engine::Ref<engine::GameObject>> heldCones;
  /// A full-view quad in front of the road; transparent until a catch.
  engine::Ref<engine::MeshRenderer> flash;

  void Start() override;

  /// The catching frame: holds the cones, freezes the cat, flashes and shakes.
  void OnCaught();
  /// The camera's offset from where it rests, `t` seconds into the shake.
  static engine::Vec3 ShakeOffset(float t);

 private:
  engine::Ref<GameplayController> attempt_;
  engine::Subscription caught_;
};

}  // namespace game
