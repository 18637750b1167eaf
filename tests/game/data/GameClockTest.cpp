/*
 * Checks the time arithmetic behind stored stamps: pulling a stamp from the future back to now,
 * counting down a cool-down and telling whether a new calendar day has begun. Each test passes the
 * current time in as a number, so no case depends on when it runs. The calendar test also changes
 * the process's TZ variable and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/data/GameClock.h"

namespace game::test {
namespace {

constexpr int64_t kDay = 86'400;
constexpr int64_t kStoreCooldown = 300;

TEST(GameClock, AStampAheadOfTheClockIsResetToNow) {
  struct Case {
    int64_t stamp, now, after;
    bool reset;
  };
  const Case cases[] = {
      {1000, 2000, 1000, false},
      {2000, 2000, 2000, false},
      {2000 + 30 * kDay, 2000, 2000, true},
  };
  for (const Case& c : cases) {
    int64_t stamp = c.stamp;
    EXPECT_EQ(GameClock::ResetIfAhead(stamp, c.now), c.reset) << c.stamp;
    EXPECT_EQ(stamp, c.after) << c.stamp;
  }
}

TEST(GameClock, ACountdownNeverShowsMoreThanItsLength) {
  struct Case {
    const char* when;
    int64_t start, now, left;
  };
  const Case cases[] = {
      {"just started", 1000, 1000, 300},
      {"half way", 1000, 1150, 150},
      {"over", 1000, 1300, 0},
      {"long over", 1000, 1000 + 40 * kDay, 0},
      {"the clock set back 5 days", 1000 + 5 * kDay, 1000, 300},
      {"a start at the end of time", INT64_MAX, 0, 300},
      {"a start at the beginning of time", INT64_MIN, 0, 0},
  };
  // Half way is 1000 + 300 - 1150 = 150. The two extreme starts need care with overflow: neither
  // INT64_MAX + 300 nor 0 - INT64_MIN fits in 64 bits.
  for (const Case& c : cases) EXPECT_EQ(GameClock::SecondsLeft(c.start, kStoreCooldown, c.now), c.left) << c.when;
}

TEST(GameClock, ADayIsACalendarDate) {
  // Noon UTC, read in UTC, so the dates do not depend on the machine's zone.
  const char* zone = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv gave.
  std::string saved = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  constexpr int64_t k10March2026 = 1773144000;
  constexpr int64_t k10March2027 = k10March2026 + 365 * kDay;
  EXPECT_EQ(GameClock::LocalDate(k10March2026), 20260310);
  // Counted from 1: 31 + 28 + 10 = 69, where tm_yday would give 68.
  EXPECT_EQ(GameClock::DayOfYear(k10March2026), 69);
  struct Case {
    const char* when;
    int64_t last;
    int32_t lastDayOfYear;
    int64_t now;
    bool newDay;
  };
  // With a stamp of 0 the day of the year alone decides; with a real one, a year later is a new
  // day though both are day 69.
  const Case cases[] = {
      {"the same moment", k10March2026, 69, k10March2026, false},
      {"later the same day", k10March2026, 69, k10March2026 + 11 * 3600, false},
      {"the next day", k10March2026, 69, k10March2026 + kDay, true},
      {"the same day of the year a year later", k10March2026, 69, k10March2027, true},
      {"an old record without a stamp, same day of the year", 0, 69, k10March2027, false},
      {"an old record without a stamp, another day", 0, 68, k10March2027, true},
  };
  for (const Case& c : cases) EXPECT_EQ(GameClock::IsNewDay(c.last, c.lastDayOfYear, c.now), c.newDay) << c.when;
  if (zone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace game::test
