#include "vxplatform/time/time_zone.h"

#include <time.h>

#include <optional>

#include "time/broken_down_time.h"
#include "vxplatform/mutex.h"
#include "vxplatform/time/clock.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kDaysPerWeek = 7;
constexpr time_t kSecondsPerWeek = kDaysPerWeek * 24 * 60 * kSecondsPerMinute;
constexpr WORD kLastWeek = 5;

// Within so many years a month begins on every day of the week.
constexpr int kYearsToSeeEveryWeekday = 12;

tm UtcFields(time_t instant) {
  tm fields{};
  gmtime_r(&instant, &fields);
  return fields;
}

tm LocalFields(time_t instant) {
  tm fields{};
  localtime_r(&instant, &fields);
  return fields;
}

bool IsDaylight(time_t instant) { return LocalFields(instant).tm_isdst > 0; }
LONG BiasAt(time_t instant) { return static_cast<LONG>(-LocalFields(instant).tm_gmtoff / kSecondsPerMinute); }

SYSTEMTIME Now(tm (*breakDown)(time_t)) {
  const int64_t milliseconds = Platform::CurrentClock().UtcMicroseconds() / 1000;
  SYSTEMTIME now = ToSystemTime(breakDown(milliseconds / 1000));
  now.wMilliseconds = static_cast<WORD>(milliseconds % 1000);
  return now;
}

time_t StartOfYear(int year) {
  tm fields = {.tm_mday = 1, .tm_year = year - kTmBaseYear};
  return timegm(&fields);
}

// The first instant in `year` of daylight time, or of standard time. The C library tells what holds at an
// instant but not by which rule, so the change has to be searched for.
std::optional<time_t> FindChange(int year, bool toDaylight) {
  const time_t end = StartOfYear(year + 1);
  for (time_t before = StartOfYear(year); before < end; before += kSecondsPerWeek) {
    time_t after = before + kSecondsPerWeek;
    if (IsDaylight(before) == toDaylight || IsDaylight(after) != toDaylight) continue;
    while (after - before > 1) {
      const time_t middle = before + (after - before) / 2;
      (IsDaylight(middle) == toDaylight ? after : before) = middle;
    }
    return after;
  }
  return std::nullopt;
}

// What the clock would have shown at `change`, had it not been changed.
time_t WallClockAt(time_t change) { return change + LocalFields(change - 1).tm_gmtoff; }

// One year alone does not tell the fourth Sunday from the last.
bool IsAlwaysInLastWeek(int firstYear, bool toDaylight) {
  for (int year = firstYear; year < firstYear + kYearsToSeeEveryWeekday; ++year) {
    const std::optional<time_t> change = FindChange(year, toDaylight);
    if (!change) break;
    const time_t wallClock = WallClockAt(*change);
    if (UtcFields(wallClock).tm_mon == UtcFields(wallClock + kSecondsPerWeek).tm_mon) return false;
  }
  return true;
}

SYSTEMTIME RuleOf(time_t change, bool toDaylight) {
  SYSTEMTIME rule = ToSystemTime(UtcFields(WallClockAt(change)));
  rule.wDay = IsAlwaysInLastWeek(rule.wYear, toDaylight) ? kLastWeek : (rule.wDay - 1) / kDaysPerWeek + 1;
  rule.wYear = 0;
  return rule;
}

// Nothing unless the clocks go both forward and back in `year`.
std::optional<TIME_ZONE_INFORMATION> FindSeasons(int year) {
  const std::optional<time_t> daylight = FindChange(year, true);
  const std::optional<time_t> standard = FindChange(year, false);
  if (!daylight || !standard) return std::nullopt;
  return TIME_ZONE_INFORMATION{
      .Bias = BiasAt(*standard),
      .StandardDate = RuleOf(*standard, false),
      .DaylightDate = RuleOf(*daylight, true),
      .DaylightBias = BiasAt(*daylight) - BiasAt(*standard),
  };
}

// The search is made once a year.
class SeasonsCache {
 public:
  std::optional<TIME_ZONE_INFORMATION> Get(int year) {
    const Platform::MutexLock lock(m_mutex);
    if (m_year != year) m_seasons = FindSeasons(year);
    m_year = year;
    return m_seasons;
  }

  void Forget() {
    const Platform::MutexLock lock(m_mutex);
    m_year.reset();
  }

 private:
  Platform::Mutex m_mutex;
  std::optional<int> m_year VX_GUARDED_BY(m_mutex);
  std::optional<TIME_ZONE_INFORMATION> m_seasons VX_GUARDED_BY(m_mutex);
};

constinit SeasonsCache seasonsCache;

}  // namespace

void GetSystemTime(SYSTEMTIME* time) { *time = Now(UtcFields); }
void GetLocalTime(SYSTEMTIME* time) { *time = Now(LocalFields); }

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone) {
  const time_t now = Platform::UtcSeconds();
  const tm local = LocalFields(now);
  if (const auto seasons = seasonsCache.Get(local.tm_year + kTmBaseYear)) {
    *zone = *seasons;
    return local.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
  }
  *zone = {.Bias = BiasAt(now)};
  return TIME_ZONE_ID_UNKNOWN;
}

void _tzset() {
  tzset();
  seasonsCache.Forget();
}
