/*
 * Plans reminders ahead by clearing the service's schedule and filling it again from the current
 * local time. Start, going to the background and quitting all lead to SetupNotification, which
 * picks the first fire time, shuffles the weekday and weekend texts separately and sends one
 * notification per slot. The service is looked up on each use, and without one these steps do
 * nothing.
 */
#include "game/platform/PushNotification.h"

#include <ctime>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/PlatformUtils.h"
#include "sdk/Services.h"

namespace game {
namespace {

using namespace std::chrono;

// The day's reminder hours: the first fire time is 19:00 today from 08:00 to 18:59, 08:00 today
// before that and 08:00 tomorrow after.
constexpr hours kMorning{8};
constexpr hours kEvening{19};
// Counted from today's midnight: 24 + 8 hours.
constexpr hours kTomorrowMorning{32};
// Steps between two reminders: morning to evening, evening to the next morning.
constexpr hours kShortStep{11};
constexpr hours kLongStep{13};

// Flooring to days drops the time of day, so the slot's own local date decides which text set it
// uses.
bool IsWeekend(sdk::LocalTime t) {
  weekday day{floor<days>(t)};
  return day == Saturday || day == Sunday;
}

}  // namespace

sys_seconds PushNotification::SystemNow() { return floor<seconds>(system_clock::now()); }

// Rebuilds the wall-clock time from the calendar fields, where tm_year counts from 1900 and tm_mon
// from 0: 125, 0 and 5 give 5 January 2025.
sdk::LocalTime PushNotification::SystemTimeZone(sys_seconds t) {
  std::time_t raw = system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&raw, &local);
  return local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} + hours{local.tm_hour} +
         minutes{local.tm_min} + seconds{local.tm_sec};
}

void PushNotification::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void PushNotification::Start() {
  sdk::Notifications* service = sdk::Services::notifications();
  if (!service) return;  // nothing to register, ask or schedule
  // The channel and the week's schedule are one change: the service stores them once.
  sdk::ScheduleChanges batch(*service);
  service->RegisterChannelGroup({kGroupId, kGroupName});
  service->RegisterChannel({kChannelId, kChannelName, kChannelDescription, sdk::Importance::Default, kGroupId});
  // The schedule below is built without waiting for the player's answer.
  StartCoroutine(RequestPermission());
  SetupNotification();
}

void PushNotification::OnApplicationPause(bool paused) {
  if (paused) SetupNotification();
}

void PushNotification::OnApplicationQuit() { SetupNotification(); }

engine::Routine PushNotification::RequestPermission() {
  sdk::Notifications* service = sdk::Services::notifications();
  if (!service) co_return;
  // The request is kept in the coroutine because the wait polls it by reference; the answer itself
  // is not stored here.
  auto request = service->RequestPermission();
  co_await engine::Wait::While([&] { return request->Status() == sdk::PermissionStatus::Pending; });
}

void PushNotification::SendNotification(const std::string& title, const std::string& text, sdk::LocalTime date) {
  if (sdk::Notifications* service = sdk::Services::notifications())
    service->SendNotification({title, text, kSmallIcon, kLargeIcon, date}, kChannelId);
}

size_t PushNotification::PairCount(const std::vector<std::string>& titles, const std::vector<std::string>& describes,
                                   const char* set, bool& logged) {
  // With 5 titles and 3 bodies only the first 3 pairs count, so an index below the result is valid
  // in both lists. The flag belongs to the caller's text set, so weekday and weekend each report
  // being empty once.
  size_t n = std::min(titles.size(), describes.size());
  if (n == 0 && !logged) {
    logged = true;
    engine::Log::Errorf("No {} notification texts: those reminders are left out", set);
  }
  return n;
}

void PushNotification::SetupNotification() {
  sdk::Notifications* service = sdk::Services::notifications();
  if (!service) return;
  sdk::ScheduleChanges batch(*service);
  // Without this, each rebuild would add its reminders to those left from the previous one.
  service->CancelAllScheduledNotifications();

  sdk::LocalTime now = timeZone(clock());
  local_days today = floor<days>(now);
  // The count drops the minutes: 18:59 gives 18 and picks 19:00 today, while 19:00 gives 19 and
  // picks 08:00 tomorrow.
  long hour = hh_mm_ss{now - today}.hours().count();
  sdk::LocalTime t = today + (hour < kMorning.count()   ? kMorning
                              : hour < kEvening.count() ? kEvening
                                                        : kTomorrowMorning);

  // Indices are shuffled instead of texts, so each title keeps its body and the authored lists
  // keep their order.
  std::vector<size_t> weekdayOrder(PairCount(weekdayTitle, weekdayDescribe, "weekday", weekdayEmptyLogged_));
  std::vector<size_t> weekendOrder(PairCount(weekendTitle, weekendDescribe, "weekend", weekendEmptyLogged_));
  std::iota(weekdayOrder.begin(), weekdayOrder.end(), size_t{0});
  std::iota(weekendOrder.begin(), weekendOrder.end(), size_t{0});
  PlatformUtils::Shuffle(weekdayOrder);
  PlatformUtils::Shuffle(weekendOrder);
  size_t weekdayCursor = 0, weekendCursor = 0;

  for (int j = 0; j < kScheduledCount; ++j) {
    // A set with fewer pairs than slots starts over in the same shuffled order: with 3 pairs, its
    // fourth slot repeats the first.
    if (weekdayCursor >= weekdayOrder.size()) weekdayCursor = 0;
    if (weekendCursor >= weekendOrder.size()) weekendCursor = 0;
    bool weekend = IsWeekend(t);
    const std::vector<size_t>& order = weekend ? weekendOrder : weekdayOrder;
    // An empty set leaves its slots silent, but time still advances, so the other set's reminders
    // keep their hours and fewer than kScheduledCount are sent.
    if (!order.empty()) {
      // Only the cursor of the set in use moves, so weekend slots do not use up weekday texts.
      size_t d = order[weekend ? weekendCursor++ : weekdayCursor++];
      const std::string& title = weekend ? weekendTitle[d] : weekdayTitle[d];
      const std::string& text = weekend ? weekendDescribe[d] : weekdayDescribe[d];
      engine::Log::Infof("Send notification {} - {} Time: {}", title, text, sdk::FormatLocalTime(t));
      SendNotification(title, text, t);
    }
    t += j % 2 == 0 ? kShortStep : kLongStep;
  }
}

}  // namespace game
