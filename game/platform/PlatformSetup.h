#pragma once
// PlatformSetup: wiring of the platform pieces for a run — the desktop services installed in
// sdk::Services with their files in the data directory, and the settings' values put on the
// scene components that are authored with them.

#include "game/data/Settings.h"

namespace game {

class FirebaseController;
class PushNotification;

class PlatformSetup {
 public:
  PlatformSetup() = delete;

  /// Installs the desktop analytics (analytics.jsonl), remote configuration (the settings'
  /// address, activated values kept in remote_config.json), notifications (notifications.json)
  /// and vibration, all in Application::persistentDataPath(), and the in-app review (its sheet
  /// closing itself when `headless`; the remote defaults waited for when `awaitRemoteDefaults`).
  /// Needs a running Engine; call sdk::Services::Reset() before the engine goes.
  static void InstallDesktopServices(const Settings& settings, bool headless = false, bool awaitRemoteDefaults = false);

  /// The remote defaults.
  static void Configure(FirebaseController& controller, const Settings& settings);
  /// The weekday and weekend titles and texts.
  static void Configure(PushNotification& notifications, const Settings& settings);
};

}  // namespace game
