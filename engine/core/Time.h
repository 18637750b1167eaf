#pragma once
// Time, as the game reads it. The engine writes these once per frame (and per fixed step).

#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds since start.
  static inline double time = 0;
  /// Scaled seconds of this frame, clamped to maximumDeltaTime; fixedDeltaTime inside fixed steps.
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double unscaledTime = 0;
  /// Unscaled seconds since start; in headless runs the sum of the frames' dt.
  static inline double realtimeSinceStartup = 0;
  /// The game's own scale of time; what a frame applies is ScaleInEffect().
  static inline float timeScale = 1;
  /// Holds that stop the game's time whatever its scale (a full-screen ad on screen). A hold
  /// never touches timeScale, so a change the game makes to it while held stands at the release.
  static inline int holds = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline double fixedTime = 0;
  static inline std::int64_t frameCount = 0;
  static inline std::int64_t fixedStepCount = 0;

  static float ScaleInEffect() { return holds > 0 ? 0.0f : timeScale; }

  static void Reset() {
    time = 0;
    deltaTime = 0;
    unscaledDeltaTime = 0;
    unscaledTime = 0;
    realtimeSinceStartup = 0;
    timeScale = 1;
    holds = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    fixedTime = 0;
    frameCount = 0;
    fixedStepCount = 0;
  }
};

}  // namespace engine
