#pragma once
// FakeRemoteConfig: the test double of the remote configuration. A test scripts what the
// server holds, how a fetch ends and whether defaults install; completions keep the threads
// of the real service (defaults on a worker, fetch and activation on the main thread, later).

#include "sdk/remoteconfig/RemoteConfigBase.h"

namespace sdk {

class FakeRemoteConfig : public RemoteConfigBase {
 public:
  /// The values a successful fetch brings.
  RemoteValues serverValues;
  /// How the next fetches end.
  FetchStatus fetchOutcome = FetchStatus::Success;
  /// When false, defaults are not installed and their completion reports failure.
  bool defaultsSucceed = true;
  /// When true, a fetch stays pending until CompleteFetch.
  bool holdFetch = false;

  void SetDefaultsAsync(RemoteValues defaults, std::function<void(bool)> done) override {
    ++setDefaultsCalls;
    RunDefaultsWorker(std::move(defaults), defaultsSucceed, std::move(done));
  }
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override {
    ++fetchCalls;
    lastCacheExpiration = cacheExpirationSeconds;
    BeginFetch(std::move(done));
    if (!holdFetch) Later([this] { CompleteFetch(); });
  }
  void ActivateAsync(std::function<void(bool)> done) override {
    ++activateCalls;
    RemoteConfigBase::ActivateAsync(std::move(done));
  }

  /// Ends the running fetch with `fetchOutcome` (at once, on the calling thread).
  void CompleteFetch() { EndFetch(fetchOutcome, serverValues); }
  using RemoteConfigBase::FetchRunning;

  int setDefaultsCalls = 0;
  int fetchCalls = 0;
  int activateCalls = 0;
  double lastCacheExpiration = -1;
};

}  // namespace sdk
