/*
 * Gives the game a wall clock made of a fixed start, the simulated seconds and the days skipped at
 * scene loads, hooked in by the constructor and out by the destructor.
 */
#include "app/SimClock.h"

#include <cmath>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"

namespace app {

SimClock::SimClock(int64_t startUnixSeconds, int daysBetweenAttempts)
    : start_(startUnixSeconds), step_(int64_t{daysBetweenAttempts} * kSecondsPerDay) {
  game::DataManager::clock = [this] { return Now(); };
  listener_ = engine::SceneManager::activeSceneChanged().Add([this](const std::string&, const std::string& next) {
    if (next != game::DataManager::kGameplayScene) return;
    // With a step of 2 days the first load adds nothing and the second adds 172800 seconds.
    if (gameplayLoads_++ > 0) skipped_ += step_;
  });
}

SimClock::~SimClock() {
  // Both hooks hold this object's address, so neither may outlast it.
  engine::SceneManager::activeSceneChanged().Remove(listener_);
  game::DataManager::clock = nullptr;
}

int64_t SimClock::Now() const {
  return start_ + skipped_ + static_cast<int64_t>(std::floor(engine::Time::realtimeSinceStartup));
}

}  // namespace app
