/*
 * All draws, seeding and state saves share one process-wide Mersenne Twister, seeded from the
 * random device on first use, so one extra draw shifts every number after it.
 */
#include "engine/core/Random.h"

#include <random>
#include <sstream>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

std::string Random::SaveState() {
  std::ostringstream out;
  out << Generator();
  return out.str();
}

void Random::RestoreState(const std::string& state) {
  std::istringstream in(state);
  in >> Generator();
}

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the generator's sequence does not advance.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Inclusive of max: draw on a closed lattice fine enough for gameplay.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(Generator());
  // Dividing by 2^24 keeps every k exact as a float: for Range(2, 4), k = 0 gives 2 and k =
  // 8388608 gives 3.
  return min + (max - min) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

}  // namespace engine
