/*
 * Turns Unix seconds into local dates and countdowns by pure arithmetic, keeping no state between
 * calls.
 */
#include "game/data/GameClock.h"

#include <algorithm>
#include <ctime>

namespace game {
namespace {

std::tm Local(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

constexpr int32_t kYearBase = 1900;
constexpr int32_t kYearShift = 10000;
constexpr int32_t kMonthShift = 100;

}  // namespace

bool GameClock::ResetIfAhead(int64_t& stamp, int64_t now) {
  if (stamp <= now) return false;
  stamp = now;
  return true;
}

// With length 300 and start 1000, now 1100 gives 300 - 100 = 200, and any now from 1300 on gives
// 0.
int64_t GameClock::SecondsLeft(int64_t start, int64_t length, int64_t now) {
  if (start > now) return length;
  // A start far enough back that the time since it does not fit is long over.
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, start, &elapsed)) return 0;
  return std::clamp<int64_t>(length - std::min(elapsed, length), 0, length);
}

int32_t GameClock::LocalDate(int64_t unixSeconds) {
  std::tm local = Local(unixSeconds);
  // tm_year counts from 1900 and tm_mon from 0, so 100, 0 and 2 become 2000 * 10000 + 1 * 100 + 2
  // = 20000102.
  return (local.tm_year + kYearBase) * kYearShift + (local.tm_mon + 1) * kMonthShift + local.tm_mday;
}

bool GameClock::IsNewDay(int64_t lastCounted, int32_t lastDayOfYear, int64_t now) {
  if (lastCounted <= 0) return lastDayOfYear != DayOfYear(now);
  return LocalDate(lastCounted) != LocalDate(now);
}

// tm_yday starts at 0, hence the + 1.
int32_t GameClock::DayOfYear(int64_t unixSeconds) { return Local(unixSeconds).tm_yday + 1; }

}  // namespace game
