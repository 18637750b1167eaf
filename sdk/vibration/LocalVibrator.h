#pragma once
// LocalVibrator: the desktop vibration. A desktop cannot vibrate, so each vibration is recorded
// and handed to a shake hook (the window game shakes the screen briefly; headless runs trace it).

#include <functional>
#include <vector>

#include "sdk/vibration/Vibrator.h"

namespace sdk {

class LocalVibrator : public Vibrator {
 public:
  using ShakeHook = std::function<void(std::int64_t milliseconds)>;

  void Vibrate(std::int64_t milliseconds) override;
  /// Called with each vibration's duration; none by default.
  void SetShakeHook(ShakeHook hook) { shake_ = std::move(hook); }

  /// Every duration asked for, in order.
  const std::vector<std::int64_t>& durations() const { return durations_; }

 private:
  ShakeHook shake_;
  std::vector<std::int64_t> durations_;
};

}  // namespace sdk
