/*
 * Checks the week of local notifications the component builds on start, on going to the background
 * and on quitting. A settable clock and a fixed zone offset decide the current moment, and a fake
 * service records the channels, permission requests and scheduled entries. Tests create the
 * component first, since the clock is set on it, and run a frame so that it starts. Titles begin
 * with "wd" or "we", which lets a check see which text set a slot was filled from.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/PushNotification.h"
#include "sdk/notifications/FakeNotifications.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game::test {
namespace {

using namespace std::chrono;

// The player's zone in these tests: seven hours ahead of UTC, so a zone that is ignored shows.
constexpr hours kZoneOffset{7};

/// The UTC moment that is `local` where the player is.
sys_seconds At(local_days day, hours h, minutes m = minutes{0}) {
  // Subtracts the zone offset: Wednesday 10:00 for the player is Wednesday 03:00 UTC.
  return sys_seconds{(day + h + m - kZoneOffset).time_since_epoch()};
}

constexpr local_days kWednesday{year{2024} / May / 8};
constexpr local_days kFriday{year{2024} / May / 10};

class PushNotificationTest : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    service = std::make_shared<sdk::FakeNotifications>();
    sdk::Services::SetNotifications(service);
  }

  /// The component as the scene builds it; it starts (and builds a schedule) on the next frame.
  PushNotification* Make(sys_seconds now) {
    engine::GameObject* go = engine::GameObject::Create("PushNotification");
    // Kept inactive until the texts, clock and zone are set, because starting already builds a
    // schedule from them.
    go->SetActive(false);
    push = go->AddComponent<PushNotification>();
    // Titles and bodies are paired by index, and each body is its title plus " text", so a
    // mismatched pair can be detected. The sets have different sizes, three and two, so each
    // repeats at its own rate.
    push->weekdayTitle = {"wd0", "wd1", "wd2"};
    push->weekdayDescribe = {"wd0 text", "wd1 text", "wd2 text"};
    push->weekendTitle = {"we0", "we1"};
    push->weekendDescribe = {"we0 text", "we1 text"};
    SetNow(now);
    push->timeZone = [](sys_seconds t) { return sdk::LocalTime{(t + kZoneOffset).time_since_epoch()}; };
    go->SetActive(true);
    return push;
  }
  void SetNow(sys_seconds now) {
    // The moment is captured by value, so time stands still until the next call. Make must have
    // set push before this is called.
    push->clock = [now] { return now; };
  }
  const std::vector<sdk::ScheduledNotification>& Scheduled() const { return service->scheduled(); }

  std::shared_ptr<sdk::FakeNotifications> service;
  PushNotification* push = nullptr;
};

struct ScheduleCase {
  const char* name;
  sys_seconds now;
  sdk::LocalTime first;
  sdk::LocalTime second;
  bool firstOnWeekend;
};

TEST_F(PushNotificationTest, TheWeekIsScheduledFromTheFirstFireTime) {
  // Hours beyond 24 run into the following days: Wednesday plus 30 is Thursday 06:00 and plus 32
  // is Thursday 08:00. The first slot is the next 08:00 or 19:00 strictly after now, so 18:59
  // still gets 19:00 the same day but 19:00 itself moves on to 08:00. Friday 21:00 leads to
  // Saturday, which takes a weekend text.
  const ScheduleCase cases[] = {
      {"Wednesday 10:00", At(kWednesday, hours{10}), kWednesday + hours{19}, kWednesday + hours{30}, false},
      {"Wednesday 07:30", At(kWednesday, hours{7}, minutes{30}), kWednesday + hours{8}, kWednesday + hours{19}, false},
      {"Wednesday 18:59", At(kWednesday, hours{18}, minutes{59}), kWednesday + hours{19}, kWednesday + hours{30},
       false},
      {"Wednesday 19:00", At(kWednesday, hours{19}), kWednesday + hours{32}, kWednesday + hours{43}, false},
      {"Friday 21:00", At(kFriday, hours{21}), kFriday + hours{32}, kFriday + hours{43}, true},
  };
  Make(cases[0].now);
  Frames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(c.now);
    engine::Application::Pause(true);  // going to the background rebuilds the schedule
    const auto& s = Scheduled();
    ASSERT_EQ(s.size(), 14u);
    EXPECT_EQ(s[0].notification.fireTime, c.first) << sdk::FormatLocalTime(s[0].notification.fireTime);
    EXPECT_EQ(s[1].notification.fireTime, c.second) << sdk::FormatLocalTime(s[1].notification.fireTime);
    // Fourteen slots have thirteen gaps, seven of 11 hours and six of 13: 77 + 78 = 155.
    EXPECT_EQ(s[13].notification.fireTime, c.first + hours{155});
    EXPECT_EQ(s[0].notification.title.rfind("we", 0) == 0, c.firstOnWeekend) << s[0].notification.title;
    for (size_t j = 0; j < s.size(); ++j) {
      const auto& n = s[j].notification;
      if (j > 0) {
        // The gaps alternate from whichever slot came first, so a week that starts at 19:00 goes
        // on at 06:00, and one that starts at 08:00 goes on at 19:00.
        EXPECT_EQ(n.fireTime - s[j - 1].notification.fireTime, j % 2 == 1 ? hours{11} : hours{13});
      }
      // The fire time is already local, so the weekday comes from the player's calendar and not
      // from UTC.
      weekday day{floor<days>(n.fireTime)};
      bool weekend = day == Saturday || day == Sunday;
      EXPECT_EQ(n.title.rfind(weekend ? "we" : "wd", 0), 0u) << sdk::FormatLocalTime(n.fireTime);
      EXPECT_EQ(n.text, n.title + " text") << "a title keeps its own body";
      EXPECT_EQ(s[j].channel, "channel_id");
      EXPECT_EQ(n.smallIcon, "icon_small");
      EXPECT_EQ(n.largeIcon, "icon_large");
    }
    // Returns to the foreground so that the next case's pause is a real change of state.
    engine::Application::Pause(false);
  }
}

TEST_F(PushNotificationTest, ATextSetStartsAgainInTheSameOrderOnceUsedUp) {
  Make(At(kWednesday, hours{10}));
  Frames(1);
  std::vector<std::string> weekdays, weekends;
  for (const auto& s : Scheduled()) {
    const std::string& title = s.notification.title;
    (title.rfind("we", 0) == 0 ? weekends : weekdays).push_back(title);
  }
  // Wednesday 19:00 to Wednesday 06:00 a week on: ten weekday slots, four weekend ones.
  ASSERT_EQ(weekdays.size(), 10u);
  ASSERT_EQ(weekends.size(), 4u);
  std::vector<std::string> firstRound(weekdays.begin(), weekdays.begin() + 3);
  // The order within a round is not fixed, so the first three titles are sorted before they are
  // compared with the full set.
  std::sort(firstRound.begin(), firstRound.end());
  EXPECT_EQ(firstRound, (std::vector<std::string>{"wd0", "wd1", "wd2"})) << "no repeat before the set is used up";
  // Slot 3 repeats slot 0, slot 4 repeats slot 1, and so on. The round carries on across the
  // weekend: slot 5 is Monday 06:00 and takes the title of slot 2, Thursday 19:00.
  for (size_t i = 3; i < weekdays.size(); ++i) EXPECT_EQ(weekdays[i], weekdays[i % 3]) << "slot " << i;
  // With two weekend texts the round is two slots long, so the Sunday slots repeat the Saturday
  // ones.
  EXPECT_NE(weekends[0], weekends[1]);
  EXPECT_EQ(weekends[2], weekends[0]);
  EXPECT_EQ(weekends[3], weekends[1]);
}

TEST_F(PushNotificationTest, StartRegistersTheChannelAsksPermissionAndSchedules) {
  // Capturing begins before the component exists, so the lines logged on its start are included.
  engine::LogCapture cap;
  Make(At(kWednesday, hours{10}));
  Frames(1);
  ASSERT_EQ(service->groups().size(), 1u);
  EXPECT_EQ(service->groups()[0].id, "Main");
  EXPECT_EQ(service->groups()[0].name, "Main notifications");
  ASSERT_EQ(service->channels().size(), 1u);
  const auto& channel = service->channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(static_cast<int>(channel.importance), 3);
  EXPECT_EQ(channel.group, "Main");
  // Even the first build clears the service, since entries from an earlier run could still be
  // pending there.
  EXPECT_EQ(service->cancelAllCalls, 1);
  EXPECT_EQ(Scheduled().size(), 14u);
  EXPECT_EQ(service->changesStored, 1) << "the channel and the week are stored as one change";
  EXPECT_EQ(cap.Count("Send notification "), 14);
  EXPECT_TRUE(cap.Contains(" Time: 2024-05-08T19:00:00"));

  ASSERT_EQ(service->requests.size(), 1u);
  Frames(3);
  EXPECT_EQ(engine().Routines().ActiveCount(), 1) << "waiting while the permission is pending";
  // The schedule was already complete before this answer, so a refusal only ends the waiting
  // routine.
  service->requests[0]->Answer(sdk::PermissionStatus::Denied);
  Frames(1);
  EXPECT_EQ(engine().Routines().ActiveCount(), 0) << "the answer itself is not read";
}

TEST_F(PushNotificationTest, EachBackgroundAndQuitRebuildsFromItsOwnTime) {
  Make(At(kWednesday, hours{10}));
  Frames(1);
  engine::Application::Pause(true);
  // The build on start was the first cancel, and this pause is the second.
  EXPECT_EQ(service->cancelAllCalls, 2);
  engine::Application::Pause(false);
  EXPECT_EQ(service->cancelAllCalls, 2) << "coming back leaves the schedule alone";
  EXPECT_EQ(Scheduled().size(), 14u);

  SetNow(At(kWednesday, hours{21}));
  engine::Application::Pause(true);
  EXPECT_EQ(service->cancelAllCalls, 3);
  ASSERT_EQ(Scheduled().size(), 14u) << "the earlier schedule is gone";
  // At 21:00 both of Wednesday's fire times have passed, so the week begins on Thursday at 08:00.
  EXPECT_EQ(Scheduled()[0].notification.fireTime, kWednesday + hours{32});

  SetNow(At(kFriday, hours{7}));
  // Calls the quit handler directly, because the engine has to stay alive for the checks.
  push->OnApplicationQuit();
  EXPECT_EQ(service->cancelAllCalls, 4);
  EXPECT_EQ(service->changesStored, 4) << "each rebuild of the week is stored once";
  EXPECT_EQ(Scheduled()[0].notification.fireTime, kFriday + hours{8});
}

TEST_F(PushNotificationTest, AnEmptyTextSetIsLoggedOnceAndTheOtherStillFires) {
  engine::LogCapture cap;
  Make(At(kWednesday, hours{10}));
  // Emptied after Make but before the first frame, so the build on start already finds no weekday
  // titles.
  push->weekdayTitle.clear();
  Frames(1);
  engine::Application::Pause(true);
  // The week was built twice, on start and on pause, but the missing set is reported once.
  EXPECT_EQ(cap.Count("No weekday notification texts"), 1);
  ASSERT_EQ(Scheduled().size(), 4u);
  for (const auto& s : Scheduled()) EXPECT_EQ(s.notification.title.rfind("we", 0), 0u);
  // Slots without a text still move the time forward: five gaps of 11, 13, 11, 13 and 11 hours
  // make 59, and 19 + 59 = 78 hours is three days and six hours after Wednesday midnight.
  EXPECT_EQ(Scheduled()[0].notification.fireTime, kWednesday + hours{19 + 59}) << "Saturday 06:00";
}

}  // namespace
}  // namespace game::test
