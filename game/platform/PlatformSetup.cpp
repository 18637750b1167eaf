#include "game/platform/PlatformSetup.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/net/WebRequestSystem.h"
#include "game/data/DataManager.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/PushNotification.h"
#include "sdk/Services.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/review/LocalInAppReview.h"
#include "sdk/vibration/LocalVibrator.h"

namespace game {
namespace {

// Turns a list of pairs into two parallel lists, replacing what they held. Both get one element
// per entry, even for an empty string, so titles[i] and describes[i] stay a pair.
void Split(const std::vector<NotificationText>& texts, std::vector<std::string>& titles,
           std::vector<std::string>& describes) {
  titles.clear();
  describes.clear();
  for (const auto& t : texts) {
    titles.push_back(t.title);
    describes.push_back(t.text);
  }
}

/// What every web answer takes to arrive in a headless run, on the run's own clock.
constexpr double kHeadlessWebLatencySeconds = 0.25;

}  // namespace

void PlatformSetup::InstallDesktopServices(const Settings& settings, bool headless, bool awaitRemoteDefaults) {
  const auto& data = engine::Application::persistentDataPath();
  sdk::Services::SetAnalytics(std::make_shared<sdk::LocalAnalytics>(data / sdk::LocalAnalytics::kFileName));
  auto remoteConfig =
      std::make_shared<sdk::LocalRemoteConfig>(settings.remoteConfigUrl, data / sdk::LocalRemoteConfig::kCacheFileName);
  remoteConfig->awaitDefaults = awaitRemoteDefaults;
  sdk::Services::SetRemoteConfig(std::move(remoteConfig));
  sdk::Services::SetNotifications(std::make_shared<sdk::LocalNotifications>(data / sdk::LocalNotifications::kFileName));
  sdk::Services::SetVibrator(std::make_shared<sdk::LocalVibrator>());
  // The review quota runs on the game's clock, so a headless run that moves days on sees it pass.
  auto review = std::make_shared<sdk::LocalInAppReview>(data / sdk::LocalInAppReview::kQuotaFileName,
                                                        [] { return DataManager::Now(); });
  review->autoClose = headless;
  sdk::Services::SetReview(std::move(review));
  // A headless run plays the same way every time, however fast the web worker answers.
  engine::WebRequestSystem::SetSimulatedLatency(headless ? std::optional<double>(kHeadlessWebLatencySeconds)
                                                         : std::nullopt);
}

void PlatformSetup::Configure(FirebaseController& controller, const Settings& settings) {
  controller.defaultParams = settings.remoteDefaults;
}

// SetupNotification reads these lists on each rebuild, so a change made here reaches the schedule
// at the next one.
void PlatformSetup::Configure(PushNotification& notifications, const Settings& settings) {
  Split(settings.weekdayNotifications, notifications.weekdayTitle, notifications.weekdayDescribe);
  Split(settings.weekendNotifications, notifications.weekendTitle, notifications.weekendDescribe);
}

}  // namespace game
