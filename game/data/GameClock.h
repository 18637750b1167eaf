#pragma once
// GameClock: the rules of the device's clock, which the player can move both ways. Pure
// functions of Unix seconds, so every timed rule (the daily login, the store's ad cool-down, the
// mission period) reads the same way:
// - a stamp the clock has not reached yet comes from a clock that once ran ahead: it is reset to
//   now, and nothing is counted for it;
// - a countdown never shows more than its own length;
// - a day is a calendar date in local time, so the same day of the year a year later is new.

#include <cstdint>

namespace game {

struct GameClock {
  /// `stamp`, or `now` when the stamp lies ahead of it; true when it was reset.
  static bool ResetIfAhead(int64_t& stamp, int64_t now);
  /// Seconds left of a countdown of `length` seconds started at `start`, as of `now`: from 0
  /// (over) to `length` (a start ahead of now counts as just started).
  static int64_t SecondsLeft(int64_t start, int64_t length, int64_t now);
  /// The local calendar date of `unixSeconds` as one number, yyyymmdd.
  static int32_t LocalDate(int64_t unixSeconds);
  /// True when `now` falls on another calendar date than `lastCounted` (Unix seconds of the
  /// last counted day). A record older than that stamp (0) knows only the day of the year.
  static bool IsNewDay(int64_t lastCounted, int32_t lastDayOfYear, int64_t now);
  /// Day of the year, 1 to 366, in local time.
  static int32_t DayOfYear(int64_t unixSeconds);
};

}  // namespace game
