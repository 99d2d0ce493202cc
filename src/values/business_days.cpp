#include "vxtools/values/business_days.h"

#include <algorithm>
#include <optional>

#include "vxtools/values/calendar.h"

namespace {

constexpr int kWorkDaysPerWeek = 5;

// A weekday on which the banks are closed: any `weekday` from `firstDay` to `lastDay` of `month`.
struct Holiday {
  int month, firstDay, lastDay;
  std::optional<DaysOfWeek> weekday;
};

// clang-format off
constexpr Holiday kHolidays[] = {
    {1, 1, 1, {}},    {1, 2, 2, kMonday},     // New Year's Day
    {1, 15, 21, kMonday},                     // Martin Luther King Day
    {2, 15, 21, kMonday},                     // Presidents' Day
    {5, 25, 31, kMonday},                     // Memorial Day
    {7, 4, 4, {}},    {7, 5, 5, kMonday},     // Independence Day
    {9, 1, 7, kMonday},                       // Labor Day
    {10, 8, 14, kMonday},                     // Columbus Day
    {11, 11, 11, {}}, {11, 12, 12, kMonday},  // Veterans Day
    {11, 22, 28, kThursday},                  // Thanksgiving
    {12, 25, 25, {}}, {12, 26, 26, kMonday},  // Christmas
};
// clang-format on

DateType32 NearestBusinessDay(DateType32 date, int direction, DateType32 limit) {
  do {
    date += direction;
  } while (date != limit && !DateIsBusinessDay(date));
  return date;
}

}  // namespace

bool DateIsBusinessDay(DateType32 date) {
  const DaysOfWeek weekday = DayOfWeek(date);
  if (weekday == kSaturday || weekday == kSunday) return false;
  return std::ranges::none_of(kHolidays, [&](const Holiday& holiday) {
    return holiday.month == date.GetMonth() && holiday.firstDay <= date.GetDay() &&
           date.GetDay() <= holiday.lastDay && holiday.weekday.value_or(weekday) == weekday;
  });
}

DateType32 NextBusinessDay(DateType32 date) { return NearestBusinessDay(date, 1, HighDate()); }
DateType32 PrevBusinessDay(DateType32 date) { return NearestBusinessDay(date, -1, LowDate()); }

int32_t NumWorkDaysIncluded(DateType32 first, DateType32 last) {
  const int32_t weeks = DateToWeek(last) - DateToWeek(first) + 1;
  const int workDaysBeforeFirst = std::max(DayOfWeek(first) - kMonday, 0);
  const int workDaysAfterLast = std::max(kFriday - DayOfWeek(last), 0);
  return weeks * kWorkDaysPerWeek - workDaysBeforeFirst - workDaysAfterLast;
}
