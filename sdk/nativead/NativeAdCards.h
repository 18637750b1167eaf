#pragma once
// NativeAdCards: the canvas the desktop native-ad plugin draws its cards on, above the game's
// panels and under a full-screen ad, kept across scene loads. Each card is rebuilt when the
// plugin's list of shown ads changes; it also drives the plugin's clock from the frame loop.

#include <vector>

#include "engine/core/Behaviour.h"

namespace sdk {

class LocalNativeAdPlugin;

class NativeAdCards : public engine::Behaviour {
  ENGINE_COMPONENT(NativeAdCards)

  static constexpr const char* kObjectName = "NativeAdCanvas";
  static constexpr int kSortingOrder = 900;
  static constexpr float kCardWidth = 900;
  static constexpr float kCardHeight = 270;

  static NativeAdCards* Create(LocalNativeAdPlugin* plugin);
  void Detach() { plugin_ = nullptr; }
  /// Rebuilds the cards from the plugin's list.
  void Rebuild();

  void Update() override;

 private:
  LocalNativeAdPlugin* plugin_ = nullptr;
  std::vector<engine::GameObject*> cards_;
};

}  // namespace sdk
