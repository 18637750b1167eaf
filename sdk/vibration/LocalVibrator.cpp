/*
 * Records each duration before calling the optional hook, so a hook that reads durations() already
 * finds it there.
 */
#include "sdk/vibration/LocalVibrator.h"

namespace sdk {

void LocalVibrator::Vibrate(std::int64_t milliseconds) {
  durations_.push_back(milliseconds);
  if (shake_) shake_(milliseconds);
}

}  // namespace sdk
