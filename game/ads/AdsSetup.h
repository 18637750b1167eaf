#pragma once
// AdsSetup: wiring of the ads for a run — the desktop ad services installed in sdk::Services
// (the local ad network and native-ad plugin serving the house-ad inventory, attribution
// records in attribution.jsonl), the settings put on the controller, and the controller's
// long-lived object for the start-up to create.

#include <string_view>

#include "game/data/Settings.h"
#include "sdk/ads/AdMediation.h"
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

  /// "app-open", "interstitial", "rewarded" or "banner"; false for other text.
  static bool ParseFormat(std::string_view name, sdk::AdFormat& out);
  /// Puts an ad of `format` on screen as soon as the controller has one, for pictures of ads:
  /// a ready full-screen ad is shown through the controller (its pacing and no-ads rules hold,
  /// no callback); the banner is up once the controller has shown it. True once the ad is on
  /// screen or asked for; call it every frame until then.
  static bool ShowWhenReady(sdk::AdFormat format);
};

}  // namespace game
