#include "values/instants.h"

#include <algorithm>
#include <chrono>

#include "values/time_units.h"
#include "vxtools/values/time_converter.h"

namespace chrono = std::chrono;

int64_t InstantOf(int year, int month, int day, int64_t secondsIntoDay) {
  const chrono::year_month yearAndMonth = chrono::year{year} / chrono::January + chrono::months{month - 1};
  const int64_t firstOfMonth = chrono::sys_days{yearAndMonth / 1}.time_since_epoch().count();
  return (firstOfMonth + day - 1) * kSecondsPerDay + secondsIntoDay;
}

int64_t SecondsIntoDay(int64_t hour, int64_t minute, int64_t second) {
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

std::tm FieldsOf(int64_t instant) {
  const chrono::sys_seconds time{chrono::seconds{instant}};
  const chrono::sys_days day = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date{day};
  const chrono::hh_mm_ss clock{time - day};
  return {
      .tm_sec = static_cast<int>(clock.seconds().count()),
      .tm_min = static_cast<int>(clock.minutes().count()),
      .tm_hour = static_cast<int>(clock.hours().count()),
      .tm_mday = static_cast<int>(unsigned{date.day()}),
      .tm_mon = static_cast<int>(unsigned{date.month()}) - 1,
      .tm_year = int{date.year()} - kTmBaseYear,
      .tm_wday = static_cast<int>(chrono::weekday{day}.c_encoding()),
      .tm_yday = static_cast<int>((day - chrono::sys_days{date.year() / chrono::January / 1}).count()),
  };
}

uint32_t DateAndTimeOf(int64_t utcInstant) {
  return static_cast<uint32_t>(std::clamp<int64_t>(utcInstant, 0, kLastDateAndTime));
}

int SecondsBehindUtc(const TIME_ZONE_INFORMATION& zone, bool daylight) {
  const int seasonalBias = !HasDaylightTime(zone) ? 0 : daylight ? zone.DaylightBias : zone.StandardBias;
  return (zone.Bias + seasonalBias) * kSecondsPerMinute;
}
