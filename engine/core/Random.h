#pragma once
// The game's random numbers: one seedable generator, so a seeded sim replays exactly.

#include <cstdint>
#include <string>

namespace engine {

struct Random {
  static void InitState(std::uint32_t seed);
  /// The generator's whole state, to draw the same numbers again from here (a run replayed in
  /// the same process as a fresh one would play it).
  static std::string SaveState();
  static void RestoreState(const std::string& state);
  /// An integer in [min, max); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// A float in [min, max], both ends included.
  static float Range(float min, float max);
  /// A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }
};

}  // namespace engine
