#pragma once
// Settings: the platform settings of content/settings.json — the remote configuration's address
// and defaults, the connectivity probe's address, the reminder texts and the application's
// identifier on the store — with the command line's overrides (--probe-url, --remote-config-url,
// --application-id) laid over them.
//
//   {"remoteConfig": {"url": "...", "defaults": {"AdConfigParam": {...}, "TestDevices": []}},
//    "connectivity": {"probeUrl": "https://..."},
//    "store": {"applicationId": "..."},
//    "notifications": {"weekday": [{"title": "...", "text": "..."}], "weekend": [...]},
//    "ads": {"appOpenId": "...", "bannerId": "...", "interstitialId": "...", "rewardedId": "...",
//            "nativeId": "...", "attributionAppToken": "...", "attributionEnvironment": "sandbox",
//            "attributionLogLevel": "info", "isTestAds": false, "inventory": "ads/inventory"}}
//
// A default is JSON of any kind, and the service gets its JSON text (a string stays as written);
// the two the game reads must be of their kind: "AdConfigParam" an object whose "interGap" and
// "appOpenGap" are whole seconds, "TestDevices" a list of strings. Every key the game reads is optional but for the remote defaults it needs; a key
// that is present must hold its kind, and the settings are refused whole otherwise. One reader
// serves the game's start and content-check, so the two never disagree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DefaultFirebaseRemoteConfigItem.h"

namespace game {

struct NotificationText {
  std::string title;
  std::string text;
};

/// The ad services' settings: unit ids per format, the attribution app token, environment and log
/// level, test ads, and the house-ad inventory the desktop services serve.
struct AdSettings {
  std::string appOpenId, bannerId, interstitialId, rewardedId, nativeId;
  std::string attributionAppToken;
  std::string attributionEnvironment = "sandbox";
  std::string attributionLogLevel = "info";
  bool isTestAds = false;
  std::string inventory = "ads/inventory";
};

struct Settings {
  /// The resource read by Load, in the content directory.
  static constexpr const char* kResource = "settings";

  std::string remoteConfigUrl;
  std::vector<DefaultFirebaseRemoteConfigItem> remoteDefaults;
  std::string probeUrl;
  /// The game's package identifier on the store; its page link is built from it.
  std::string applicationId;
  std::vector<NotificationText> weekdayNotifications;
  std::vector<NotificationText> weekendNotifications;
  AdSettings ads;

  /// The settings in `text`; nullopt, with every fault in `error` joined by "; " ("the settings
  /// are not valid JSON at byte 1", "connectivity.probeUrl: expected a string", "no remote
  /// default \"AdConfigParam\" in remoteConfig.defaults"), when it is not a JSON object, lacks a
  /// required remote default, or holds a value of the wrong kind or outside its range.
  static std::optional<Settings> Parse(std::string_view text, std::string* error = nullptr);
  /// The remote values the game reads, which the file must give defaults for.
  static constexpr const char* kRequiredRemoteDefaults[] = {"AdConfigParam", "TestDevices"};
  /// The settings resource of the content directory, through Parse; nullopt with the line that
  /// names the file in `error` ("settings.json: the file is missing").
  static std::optional<Settings> Read(std::string* error = nullptr);

  /// Read into Current(), then the overrides laid over it. Settings that do not read are logged
  /// (and the line is put in `error`) and leave empty settings. Returns whether they read.
  static bool Load(std::string* error = nullptr);
  /// The loaded settings with the overrides; empty ones (plus overrides) before any Load.
  static const Settings& Current();
  /// Overrides that hold from now on, across later loads; an empty address drops the override.
  static void SetProbeUrl(std::string url);
  static void SetRemoteConfigUrl(std::string url);
  static void SetApplicationId(std::string id);
  /// Back to empty settings without overrides.
  static void Reset();
};

}  // namespace game
