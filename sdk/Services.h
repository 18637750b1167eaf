#pragma once
// Services: where game code finds the outside services (Service Locator). The application
// installs the desktop implementations at start; tests install doubles. A service not
// installed reads as null, and callers then do without it.

#include <memory>

#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/nativead/NativeAdPlugin.h"
#include "sdk/notifications/Notifications.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "sdk/review/InAppReview.h"
#include "sdk/vibration/Vibrator.h"

namespace sdk {

class Services {
 public:
  static Analytics* analytics();
  static RemoteConfig* remoteConfig();
  static Notifications* notifications();
  static Vibrator* vibrator();
  static AdMediation* ads();
  static Attribution* attribution();
  /// The native-ad plugin; null where the platform has none.
  static NativeAdPlugin* nativeAdPlugin();
  /// The same as a handle that reads empty once the plugin is dropped, for holders that may
  /// outlive it.
  static std::weak_ptr<NativeAdPlugin> nativeAdPluginHandle();
  static InAppReview* review();

  static void SetAnalytics(std::shared_ptr<Analytics> service);
  static void SetRemoteConfig(std::shared_ptr<RemoteConfig> service);
  static void SetNotifications(std::shared_ptr<Notifications> service);
  static void SetVibrator(std::shared_ptr<Vibrator> service);
  static void SetAds(std::shared_ptr<AdMediation> service);
  static void SetAttribution(std::shared_ptr<Attribution> service);
  static void SetNativeAdPlugin(std::shared_ptr<NativeAdPlugin> service);
  static void SetReview(std::shared_ptr<InAppReview> service);
  /// Drops every service. Services that finish work through the engine go before it does.
  static void Reset();
};

}  // namespace sdk
