#pragma once
// NativeAdItem: marks a place of the interface where a native ad may appear. Each time it is
// enabled it waits for the ad controller to be initialised (and, with waitBanner, for the banner
// to be on screen), then asks the controller for an ad; when it is disabled after showing one,
// the plugin is told to remove that ad. The plugin draws its ads over the game, so a slot that a
// popup opened on top of its screen covers counts as hidden until the popup goes.

#include <optional>

#include "engine/core/Behaviour.h"
#include "game/ads/NativeAdData.h"

namespace game {

class NativeAdItem : public engine::Behaviour {
  ENGINE_COMPONENT(NativeAdItem)

  /// The ad shown in this slot; none until one is shown.
  std::optional<NativeAdData> data;
  /// Ask for an ad only once the banner is on screen.
  bool waitBanner = false;
  /// An ad has been shown here; once set it stays set.
  bool adLoaded = false;

  int32_t Id() const { return data ? data->id : 0; }
  /// Counts the slot's enables and disables: a request for an ad made while the slot was shown
  /// is only served while this is still the number it was made under.
  int32_t Showing() const { return showing_; }
  void ShowNative(const NativeAdData& ad);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine WaitForController();
  /// Something of another panel lies over the slot's centre.
  bool IsCovered();
  void Request();
  void Withdraw();
  int32_t showing_ = 0;
  bool covered_ = false;
};

}  // namespace game
