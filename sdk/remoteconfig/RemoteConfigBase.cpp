/*
 * Holds three sets of values: defaults, fetched and active. A fetch runs from BeginFetch to
 * EndFetch and fills the fetched set; ActivateAsync copies that to the active set, which GetString
 * searches before the defaults. The mutex covers the defaults alone, since a worker writes them;
 * the rest has no lock and belongs to the main thread.
 */
#include "sdk/remoteconfig/RemoteConfigBase.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sdk {

RemoteConfigBase::~RemoteConfigBase() {
  if (defaultsWorker_.joinable()) defaultsWorker_.join();
}

void RemoteConfigBase::SetDefaultsAsync(RemoteValues defaults, std::function<void(bool)> done) {
  RunDefaultsWorker(std::move(defaults), true, std::move(done));
}

void RemoteConfigBase::RunDefaultsWorker(RemoteValues defaults, bool install, std::function<void(bool)> done) {
  // Assigning over a joinable thread would terminate the program. Since this waits for the
  // previous worker, `done` must not start another install from that worker.
  if (defaultsWorker_.joinable()) defaultsWorker_.join();
  defaultsWorker_ = std::thread([this, defaults = std::move(defaults), install, done = std::move(done)]() mutable {
    if (install) {
      std::lock_guard lock(mutex_);
      defaults_ = std::move(defaults);
    }
    // The lock is released by now, so `done` can call defaults() without deadlock.
    if (done) done(install);
  });
  if (awaitDefaults) defaultsWorker_.join();
}

void RemoteConfigBase::ActivateAsync(std::function<void(bool)> done) {
  Later([this, done = std::move(done)] {
    // Judged when the posted call runs, so a fetch that ends before then still counts.
    bool changed = hasFetched_ && fetched_ != active_;
    if (changed) {
      active_ = fetched_;
      OnActivated();
    }
    if (done) done(changed);
  });
}

std::vector<std::string> RemoteConfigBase::Keys() const {
  std::set<std::string> keys;
  for (const auto& [key, value] : active_) keys.insert(key);
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults_) keys.insert(key);
  }
  return {keys.begin(), keys.end()};
}

std::string RemoteConfigBase::GetString(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  std::lock_guard lock(mutex_);
  auto it = defaults_.find(key);
  return it == defaults_.end() ? std::string() : it->second;
}

RemoteValues RemoteConfigBase::defaults() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

void RemoteConfigBase::BeginFetch(std::function<void()> done) {
  status_ = FetchStatus::Pending;
  fetchRunning_ = true;
  // A fetch still running loses its callback here; it is never called.
  fetchDone_ = std::move(done);
}

void RemoteConfigBase::EndFetch(FetchStatus status, RemoteValues values) {
  if (!fetchRunning_) return;
  fetchRunning_ = false;
  status_ = status;
  if (status == FetchStatus::Success) {
    fetched_ = std::move(values);
    hasFetched_ = true;
    fetchedAt_ = engine::Time::realtimeSinceStartup;
  }
  // Moved out first, so that `done` can begin another fetch without its new callback being wiped.
  auto done = std::move(fetchDone_);
  fetchDone_ = nullptr;
  if (done) done();
}

bool RemoteConfigBase::FetchedWithin(double seconds) const {
  return hasFetched_ && engine::Time::realtimeSinceStartup - fetchedAt_ < seconds;
}

void RemoteConfigBase::Later(std::function<void()> fn) {
  // life_ goes away with the service; a failed lock means the `this` captured in fn is no longer
  // valid.
  engine::Engine::Get().Post([alive = std::weak_ptr<int>(life_), fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

}  // namespace sdk
