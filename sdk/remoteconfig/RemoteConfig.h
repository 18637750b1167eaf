#pragma once
// RemoteConfig: the remote-configuration service. Values are strings under keys; a key's value
// is the fetched-and-activated one when there is one, else its default.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

enum class FetchStatus { Success, Failure, Pending };

const char* FetchStatusName(FetchStatus status);

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  /// Installs the default values (replacing earlier defaults). Completes on a worker thread of
  /// the service: `done` runs there, with whether the defaults were installed.
  virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(bool)> done) = 0;
  /// Fetches the current values. Values fetched less than `cacheExpirationSeconds` ago are
  /// reused; 0 always asks the server. `done` runs on the main thread on a later frame; read
  /// LastFetchStatus() there. A fetch started while one runs replaces it. Main thread.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
  /// Pending while a fetch runs (and before the first), then its outcome.
  virtual FetchStatus LastFetchStatus() const = 0;
  /// Makes the last fetched values the active ones. `done` runs on the main thread on a later
  /// frame, with whether the active values changed. Main thread.
  virtual void ActivateAsync(std::function<void(bool)> done) = 0;
  /// Every key that has a default or an active value, in name order.
  virtual std::vector<std::string> Keys() const = 0;
  /// The active value of `key`, else its default, else the empty text.
  virtual std::string GetString(const std::string& key) const = 0;
};

}  // namespace sdk
