#pragma once
// FakeVibrator: the test double of the vibration service. It records each duration; a test can
// make it a device without a vibrator, which ignores every request as such devices do.

#include <vector>

#include "sdk/vibration/Vibrator.h"

namespace sdk {

class FakeVibrator : public Vibrator {
 public:
  void Vibrate(std::int64_t milliseconds) override {
    ++requests_;
    if (hasVibrator) durations_.push_back(milliseconds);
  }

  bool hasVibrator = true;
  /// Durations of the vibrations made.
  const std::vector<std::int64_t>& durations() const { return durations_; }
  /// Every request, made or ignored.
  int requests() const { return requests_; }

 private:
  std::vector<std::int64_t> durations_;
  int requests_ = 0;
};

}  // namespace sdk
