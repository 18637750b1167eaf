#pragma once
// JsonLimits: how deep and how long a JSON text the game reads may be (see JsonReader).

#include <cstddef>

namespace engine {

struct JsonLimits {
  /// Deeper than anything the game writes or authors (the save nests 3 levels, templates 5).
  static constexpr int kDefaultMaxDepth = 64;
  /// Far above the largest table and the largest save a long career produces.
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  int maxDepth = kDefaultMaxDepth;
  size_t maxBytes = kDefaultMaxBytes;
};

}  // namespace engine
