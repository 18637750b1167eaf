#pragma once
// Vibration: makes the device vibrate, under the player's vibration switch.

#include <cstdint>

namespace game {

class Vibration {
 public:
  Vibration() = delete;
  /// With PlayerData.vibrations on, asks the vibration service for `milliseconds`; otherwise
  /// (or without a service) nothing.
  static void Vibrate(std::int64_t milliseconds);
};

}  // namespace game
