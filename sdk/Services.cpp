/*
 * Holds one process-wide set of shared pointers to the outside services, which the setters fill
 * and the getters read. The table owns a share of each service while a caller of a raw getter owns
 * nothing, so that pointer must not be kept across a later set or Reset. Nothing here takes a
 * lock, so installs and reads on different threads need ordering from outside.
 */
#include "sdk/Services.h"

namespace sdk {
namespace {

struct Installed {
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<RemoteConfig> remoteConfig;
  std::shared_ptr<Notifications> notifications;
  std::shared_ptr<Vibrator> vibrator;
  std::shared_ptr<AdMediation> ads;
  std::shared_ptr<Attribution> attribution;
  std::shared_ptr<NativeAdPlugin> nativeAdPlugin;
  std::shared_ptr<InAppReview> review;
};

// Built on the first call, so static initializers in other source files can use it whatever their
// order.
Installed& S() {
  static Installed installed;
  return installed;
}

}  // namespace

Analytics* Services::analytics() { return S().analytics.get(); }
RemoteConfig* Services::remoteConfig() { return S().remoteConfig.get(); }
Notifications* Services::notifications() { return S().notifications.get(); }
Vibrator* Services::vibrator() { return S().vibrator.get(); }
AdMediation* Services::ads() { return S().ads.get(); }
Attribution* Services::attribution() { return S().attribution.get(); }
NativeAdPlugin* Services::nativeAdPlugin() { return S().nativeAdPlugin.get(); }
std::weak_ptr<NativeAdPlugin> Services::nativeAdPluginHandle() { return S().nativeAdPlugin; }
InAppReview* Services::review() { return S().review.get(); }

void Services::SetAnalytics(std::shared_ptr<Analytics> service) { S().analytics = std::move(service); }
void Services::SetRemoteConfig(std::shared_ptr<RemoteConfig> service) { S().remoteConfig = std::move(service); }
void Services::SetNotifications(std::shared_ptr<Notifications> service) { S().notifications = std::move(service); }
void Services::SetVibrator(std::shared_ptr<Vibrator> service) { S().vibrator = std::move(service); }
void Services::SetAds(std::shared_ptr<AdMediation> service) { S().ads = std::move(service); }
void Services::SetAttribution(std::shared_ptr<Attribution> service) { S().attribution = std::move(service); }
void Services::SetNativeAdPlugin(std::shared_ptr<NativeAdPlugin> service) { S().nativeAdPlugin = std::move(service); }
void Services::SetReview(std::shared_ptr<InAppReview> service) { S().review = std::move(service); }

// Slots are emptied in declaration order, analytics first: by the time the ads service is
// released, analytics() reads null.
void Services::Reset() { S() = Installed{}; }

}  // namespace sdk
