#pragma once
// RemoteConfigBase: what every remote configuration shares — defaults installed on a worker
// thread, fetched values, activation and reading. A subclass decides where a fetch gets its
// values from.

#include <memory>
#include <mutex>
#include <thread>

#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

using RemoteValues = std::map<std::string, std::string>;

class RemoteConfigBase : public RemoteConfig {
 public:
  /// Waits for a defaults worker still running.
  ~RemoteConfigBase() override;
  RemoteConfigBase(const RemoteConfigBase&) = delete;
  RemoteConfigBase& operator=(const RemoteConfigBase&) = delete;

  void SetDefaultsAsync(RemoteValues defaults, std::function<void(bool)> done) override;
  FetchStatus LastFetchStatus() const override { return status_; }
  void ActivateAsync(std::function<void(bool)> done) override;
  std::vector<std::string> Keys() const override;
  std::string GetString(const std::string& key) const override;

  /// The defaults installed so far (any thread).
  RemoteValues defaults() const;

  /// A headless run plays the same way every time: there SetDefaultsAsync waits for its worker,
  /// so what the completion posts reaches the game at the next frame, never one later because
  /// the thread happened to be slow.
  bool awaitDefaults = false;

 protected:
  RemoteConfigBase() = default;

  /// Installs `defaults` on a new worker thread when `install`, then calls `done(install)` there.
  void RunDefaultsWorker(RemoteValues defaults, bool install, std::function<void(bool)> done);
  /// A fetch starts: the status is pending until EndFetch; `done` waits for it.
  void BeginFetch(std::function<void()> done);
  /// The running fetch ends with `status`; on success `values` become the fetched values.
  /// Then the fetch's `done` runs. Does nothing when no fetch is running.
  void EndFetch(FetchStatus status, RemoteValues values);
  bool FetchRunning() const { return fetchRunning_; }
  const RemoteValues& fetched() const { return fetched_; }
  /// True when a fetch succeeded less than `seconds` of real time ago.
  bool FetchedWithin(double seconds) const;
  /// Runs `fn` on the main thread at the next frame, unless this service is gone by then.
  void Later(std::function<void()> fn);

  /// Values that start out active (an earlier run's, from a cache).
  void SetActive(RemoteValues values) { active_ = std::move(values); }
  const RemoteValues& active() const { return active_; }
  /// Called after an activation changed the active values.
  virtual void OnActivated() {}

 private:
  mutable std::mutex mutex_;  ///< guards defaults_, which the defaults worker writes
  RemoteValues defaults_;
  RemoteValues fetched_;
  RemoteValues active_;
  FetchStatus status_ = FetchStatus::Pending;
  bool hasFetched_ = false;
  bool fetchRunning_ = false;
  double fetchedAt_ = 0;
  std::function<void()> fetchDone_;
  std::thread defaultsWorker_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
