#pragma once
// PushNotification: the reminder notifications. Every time the game starts, goes to the
// background or quits, the whole schedule is cancelled and rebuilt from the current local time:
// fourteen notifications over the next week, two a day, with weekday and weekend texts drawn in
// shuffled order. At start it also registers the notification channel and asks for permission.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "sdk/notifications/Notifications.h"

namespace game {

class PushNotification : public engine::Behaviour {
  ENGINE_COMPONENT(PushNotification)

  static constexpr const char* kGroupId = "Main";
  static constexpr const char* kGroupName = "Main notifications";
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";
  static constexpr int kScheduledCount = 14;

  using Clock = std::function<std::chrono::sys_seconds()>;
  using TimeZone = std::function<sdk::LocalTime(std::chrono::sys_seconds)>;

  /// Titles of notifications that fire Monday to Friday; weekdayDescribe[i] is the body of
  /// weekdayTitle[i]. Only as many pairs as both lists hold are used.
  std::vector<std::string> weekdayTitle;
  std::vector<std::string> weekdayDescribe;
  /// The same for Saturday and Sunday.
  std::vector<std::string> weekendTitle;
  std::vector<std::string> weekendDescribe;
  /// The current time and the player's time zone: the system's unless replaced.
  Clock clock = &SystemNow;
  TimeZone timeZone = &SystemTimeZone;

  void Awake() override;
  void Start() override;
  /// Going to the background rebuilds the schedule; coming back leaves it alone.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// Schedules one notification on "channel_id".
  void SendNotification(const std::string& title, const std::string& text, sdk::LocalTime date);
  /// Cancels every scheduled notification and builds the week's schedule from now.
  void SetupNotification();

  static std::chrono::sys_seconds SystemNow();
  static sdk::LocalTime SystemTimeZone(std::chrono::sys_seconds t);

 private:
  /// Waits, testing once per frame, while the permission request is pending.
  engine::Routine RequestPermission();
  /// The pairs of a text set, logged once when it has none.
  size_t PairCount(const std::vector<std::string>& titles, const std::vector<std::string>& describes, const char* set,
                   bool& logged);

  bool weekdayEmptyLogged_ = false;
  bool weekendEmptyLogged_ = false;
};

}  // namespace game
