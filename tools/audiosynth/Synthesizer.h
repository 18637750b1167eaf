#pragma once
// Renders a clip recipe into 16-bit mono samples.

#include <cstdint>
#include <vector>

#include "tools/audiosynth/Recipe.h"

namespace tools {

constexpr int kSampleRate = 44100;

/// The clip's samples at kSampleRate, scaled so the loudest one reaches the recipe's peak.
/// A loop is exactly as long as its longest voice and the tails of its last notes wrap around
/// to its start, so it repeats without a seam; a one-shot lasts until its last release ends.
/// A recipe that makes no sound gives all-zero samples.
std::vector<int16_t> Synthesize(const ClipRecipe& clip);

}  // namespace tools
