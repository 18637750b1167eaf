#pragma once
// Vibrator: the device's vibration service.

#include <cstdint>

namespace sdk {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Vibrates for `milliseconds`. Main thread.
  virtual void Vibrate(std::int64_t milliseconds) = 0;
};

}  // namespace sdk
