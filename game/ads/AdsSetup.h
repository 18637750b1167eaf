#pragma once
// AdsSetup: wiring of the ads for a run — the desktop ad services installed in sdk::Services
// (the local ad network and native-ad plugin serving the house-ad inventory, attribution
// records in attribution.jsonl), the settings put on the controller, and the controller's
// long-lived object for the start-up to create.

#include "game/platform/Settings.h"
#include "sdk/ads/LocalAdMediation.h"

namespace game {

class AdsController;

class AdsSetup {
 public:
  AdsSetup() = delete;

  static constexpr const char* kObjectName = "AdsController";

  /// Installs the desktop ad mediation, native-ad plugin and attribution, reading the settings'
  /// inventory; files go to Application::persistentDataPath(). `headless` closes a full-screen
  /// ad by itself when its countdown ends. Call sdk::Services::Reset() before the engine goes.
  static void InstallDesktopServices(const AdSettings& settings,
                                     sdk::AdNetworkScript script = sdk::AdNetworkScript::Fill, bool headless = false);
  /// The unit ids, the attribution settings and isTestAds. Unknown environment or log-level
  /// names are logged and keep the defaults (sandbox, info).
  static void Configure(AdsController& controller, const AdSettings& settings);
  /// The controller on its own object, configured and kept across scene loads; it starts on the
  /// next frame.
  static AdsController* CreateController(const AdSettings& settings);
};

}  // namespace game
