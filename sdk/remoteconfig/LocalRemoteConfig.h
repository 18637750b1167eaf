#pragma once
// LocalRemoteConfig: the desktop remote configuration. A fetch reads one JSON document from a
// configured address (file://, http:// or https://) through the engine's web request; the
// document is a JSON object mapping each key to its string value (a value of another kind is
// taken as its JSON text). Activated values are kept in a cache file, so a later run that
// cannot fetch starts from them, as the real service does.

#include <filesystem>
#include <memory>

#include "sdk/remoteconfig/RemoteConfigBase.h"

namespace engine {
class WebRequest;
}  // namespace engine

namespace sdk {

class LocalRemoteConfig : public RemoteConfigBase {
 public:
  static constexpr const char* kCacheFileName = "remote_config.json";

  /// `url`: the document's address. `cacheFile`: where activated values are kept between runs
  /// (none when empty). Destroy it before the engine.
  explicit LocalRemoteConfig(std::string url, std::filesystem::path cacheFile = {});
  ~LocalRemoteConfig() override;

  /// A failed fetch (no answer, an HTTP error, a document that is not a JSON object) is logged
  /// with the address's query hidden and leaves the status at Failure. Without an address there
  /// is nothing to ask: the fetch succeeds with the values in use.
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;

  const std::string& url() const { return url_; }

 private:
  void FetchCompleted(const engine::WebRequest& request);
  void OnActivated() override;

  std::string url_;
  std::filesystem::path cacheFile_;
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace sdk
