#pragma once
// LayerMask: a set of physics layers, one bit per layer (GameObject::layer, 0..31), and the
// registry of layer names the game and its templates refer to ("layer": "Cover").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr std::uint32_t kNothing = 0;

  std::uint32_t value = kEverything;

  constexpr LayerMask() = default;
  /// From raw bits, as masks are usually written (`1 << kCoverLayer`).
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}  // NOLINT: reads like the bits it holds

  static constexpr LayerMask Everything() { return {kEverything}; }
  static constexpr LayerMask Nothing() { return {kNothing}; }

  /// True when `layer` is one of the mask's layers; a layer outside 0..31 is in no mask.
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u) != 0; }
  constexpr bool operator==(const LayerMask&) const = default;

  /// The mask of the given layer numbers; numbers outside 0..31 are logged and skipped.
  static LayerMask GetMask(std::initializer_list<int> layers);
  /// The mask of the given layer names; unknown names are logged and skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);

  /// The layer registered under `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// The name of `layer`, or an empty string when it has none (or is out of range).
  static const std::string& LayerToName(int layer);
  /// Names `layer` (0..31); an empty name frees it. Layer 0 starts as "Default".
  /// Returns false (and logs) for a layer out of range.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
