#pragma once
// SimClock: the wall clock the game reads during a headless run. It starts at the real time of
// the run's start and goes on with the simulated time (a run faster than real time sees its own
// minutes pass), and every new attempt (each load of the gameplay scene after the first) moves it
// on by a number of whole days, so that daily rewards and mission periods can be played through.

#include <cstdint>

namespace app {

class SimClock {
 public:
  static constexpr int64_t kSecondsPerDay = 86'400;

  /// Installs itself as the game's clock until it goes.
  SimClock(int64_t startUnixSeconds, int daysBetweenAttempts);
  ~SimClock();
  SimClock(const SimClock&) = delete;
  SimClock& operator=(const SimClock&) = delete;

  /// Unix seconds as the game sees them now.
  int64_t Now() const;

 private:
  int64_t start_;
  int64_t skipped_ = 0;  ///< seconds added by the attempts so far
  int64_t step_;
  int gameplayLoads_ = 0;
  int listener_ = 0;
};

}  // namespace app
