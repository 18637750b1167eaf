/*
 * Converts wall-clock times to a fixed text form and back, with no time zone applied in either
 * direction.
 */
#include "sdk/notifications/Notifications.h"

#include <fmt/format.h>

#include <cstdio>

namespace sdk {

std::string FormatLocalTime(LocalTime t) {
  using namespace std::chrono;
  // Rounding down to midnight leaves a time of day that is never negative, even before 1970.
  auto day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss clock{t - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count());
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int used = 0;
  std::string copy(text);
  // %n is not counted among the 6 fields; it records the characters consumed. With a trailing "Z",
  // used is 19 but the size is 20, so the text is rejected.
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
      used != static_cast<int>(copy.size()))
    return std::nullopt;
  year_month_day ymd{year{y}, month{mo}, day{d}};
  constexpr unsigned kHours = 24, kSixty = 60;
  // ok() refuses dates the calendar lacks, such as 2024-02-30.
  if (!ymd.ok() || h >= kHours || mi >= kSixty || s >= kSixty) return std::nullopt;
  return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace sdk
