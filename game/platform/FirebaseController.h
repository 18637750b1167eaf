#pragma once
// FirebaseController: the game's thin wrapper around the analytics and remote-configuration
// service. It sends named events with parameters, and at start installs the default remote
// values, fetches the current ones, activates them and marks the keys ready, so that the ad
// controller can read its pacing settings. The class is split by concern over
// FirebaseController.cpp, FirebaseControllerAnalytics.cpp and FirebaseControllerRemoteConfig.cpp.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/Json.h"
#include "game/data/Singleton.h"
#include "game/data/DefaultFirebaseRemoteConfigItem.h"
#include "sdk/analytics/Analytics.h"

namespace game {

class FirebaseController : public Singleton<FirebaseController> {
  ENGINE_COMPONENT(FirebaseController)

  using OnGeneratedKeysDelegate = std::function<void()>;

  /// The default remote values, authored on the scene object.
  std::vector<DefaultFirebaseRemoteConfigItem> defaultParams;
  /// Every remote key with its text, filled once the fetch has been handled.
  std::map<std::string, std::string> remoteConfigs;
  /// Called once, after the keys are generated.
  OnGeneratedKeysDelegate OnGeneratedKeys;
  /// True once the remote values have been handled (fetched and activated, or the fetch failed).
  bool keysGenerated = false;

  void Start() override;

  // Analytics: each call goes straight to the service; nothing is queued or validated.
  void TrackEvent(const std::string& eventName);
  void TrackEvent(const std::string& eventName, const std::string& parameterName, int32_t parameterValue);
  void TrackEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
  void TrackEvent(const std::string& eventName, const std::vector<sdk::AnalyticsParameter>& parameters);

  /// Runs the start-up again: defaults, fetch (cache lifetime 0), activation, key generation.
  /// Without defaults nothing is fetched and the keys stay unready.
  void InitRemoteConfig();

  /// The service's current value of `key` read as JSON into T by the content tables' rules.
  /// An empty or missing value (or JSON null) gives none; text that is not JSON of T's kind is
  /// logged and gives `defaul`. Defined in game/platform/RemoteConfigValue.h, which the files
  /// that read remote values include, so that the others never parse the JSON library.
  template <class T>
  std::optional<T> GetRemoteConfig(const std::string& key, std::optional<T> defaul = std::nullopt) const;

 private:
  void FetchDataAsync();
  void FetchComplete();
  void GenerateKeys();
  std::string RemoteValue(const std::string& key) const;
  void LogUnparsable(const std::string& key) const;
  /// The value each key held when it was last logged as unparsable.
  mutable std::map<std::string, std::string, std::less<>> unparsableLogged_;

  /// True when `value` is JSON of the kind T is read from.
  template <class T>
  static bool KindFits(const Json& value);
};

}  // namespace game
