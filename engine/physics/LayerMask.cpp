/*
 * Keeps one process-wide table of layer names and builds masks from layer numbers or names. Lookup
 * and renaming share that static array, in which an empty string marks a layer without a name.
 * Access is not locked.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultLayer = 0;

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[kDefaultLayer] = "Default";
    return n;
  }();
  return names;
}

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<int> layers) {
  LayerMask mask{kNothing};
  for (int layer : layers) {
    if (!InRange(layer)) {
      Log::Warningf("LayerMask: layer {} is out of range 0..31", layer);
      continue;
    }
    // Layers 1 and 3 give 2 | 8 = 10; a repeated layer changes nothing.
    mask.value |= 1u << layer;
  }
  return mask;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask{kNothing};
  for (std::string_view name : layerNames) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warningf("LayerMask: no layer is named '{}'", name);
      continue;
    }
    mask.value |= 1u << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  // Searches upwards, so the lowest layer wins when two share a name.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string kNone;
  // The reference points into the table, so a caller that keeps it sees later renames.
  return InRange(layer) ? Names()[static_cast<size_t>(layer)] : kNone;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (!InRange(layer)) {
    Log::Errorf("LayerMask: cannot name layer {}: layers are 0..31", layer);
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
