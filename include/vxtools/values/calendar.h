// Arithmetic on dates: day numbers, numbered periods and same-day steps.
//
// Nothing here fails. A result outside the calendar is the low or the high date, and the null date counts as
// the low date wherever days are counted. All functions may be called on any thread.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

inline constexpr int kDaysPerWeek = 7;

enum DaysOfWeek : int { kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

// Days
// ---------------------------------------------------------------------------------------------------------

namespace calendar_arithmetic {

inline constexpr int32_t kHighDayNumber = 2'958'098;  // 9999-12-31.

// Days before the first of `month` of `year` since a day of the year 0, counting the year from March so that
// its leap day comes last: the Euclidean affine form (Neri and Schneider), which takes a few multiplications
// and no table. It holds for every year that a DateType32 can spell.
constexpr uint32_t DaysBeforeMonth(uint32_t year, uint32_t month) {
  const uint32_t isJanuaryOrFebruary = month < 3;
  const uint32_t marchYear = year - isJanuaryOrFebruary;
  const uint32_t marchMonth = isJanuaryOrFebruary ? month + kMonthsPerYear : month;
  const uint32_t centuries = marchYear / 100;
  return 1461 * marchYear / 4 - centuries + centuries / 4 + (979 * marchMonth - 2919) / 32;
}

inline constexpr uint32_t kDaysBeforeLowDate = DaysBeforeMonth(kLowYear, 1);
static_assert(DaysBeforeMonth(2024, 3) - kDaysBeforeLowDate == 44'985);  // 1901-01-01 to 2024-03-01.

// The inverse of DaysBeforeMonth, by the same authors: the date of a day number, which is first clamped to
// the calendar.
constexpr DateType32 DateOfDay(int64_t dayNumber) {
  constexpr uint32_t kDaysPer400Years = 146'097;
  constexpr uint32_t kYearOfCentury = 2'939'745;  // About 2^32 / 1461: divides by the days of four years.
  constexpr uint32_t kMonthSlope = 2'141;         // About 2^16 / 30.6, the mean month from March on.
  constexpr uint32_t kMonthIntercept = 197'913;
  constexpr uint32_t kDaysMarchToDecember = 306;  // Past these, the day lies in January or February.

  const int64_t inCalendar = dayNumber < 0 ? 0 : dayNumber > kHighDayNumber ? kHighDayNumber : dayNumber;
  // Days since 0000-03-01 of the proleptic Gregorian calendar.
  const uint32_t marchDay = static_cast<uint32_t>(inCalendar) + kDaysBeforeLowDate;
  const uint32_t quarterDays = 4 * marchDay + 3;
  const uint32_t centuries = quarterDays / kDaysPer400Years;
  const uint32_t dayOfCentury = quarterDays % kDaysPer400Years / 4;
  const uint64_t scaled = uint64_t{kYearOfCentury} * (4 * dayOfCentury + 3);
  const auto yearOfCentury = static_cast<uint32_t>(scaled >> 32);
  const uint32_t dayOfMarchYear = static_cast<uint32_t>(scaled) / kYearOfCentury / 4;
  const uint32_t monthAndDay = kMonthSlope * dayOfMarchYear + kMonthIntercept;
  const uint32_t isJanuaryOrFebruary = dayOfMarchYear >= kDaysMarchToDecember;

  // The month is chosen, not computed as marchMonth - 12 * isJanuaryOrFebruary: the choice becomes a jump on
  // which the processor runs ahead, where the arithmetic would make it wait; over a list of dates in no order
  // that is faster by a tenth, the mispredicted jumps counted.
  const uint32_t year = 100 * centuries + yearOfCentury + isJanuaryOrFebruary;
  const uint32_t marchMonth = monthAndDay >> 16;
  const uint32_t month = isJanuaryOrFebruary ? marchMonth - kMonthsPerYear : marchMonth;
  const uint32_t day = (monthAndDay & 0xFFFF) / kMonthSlope + 1;
  return DateType32::FromFields(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

}  // namespace calendar_arithmetic

// The day number counts the days since Tuesday 1901-01-01. It is 0 for an earlier date and for one without a
// month; a month above 12 counts as December. Both are defined here, as lists turn a date into a day number
// and back for every row, and a call into the library would cost more than the arithmetic.
constexpr int32_t Date2JDate(DateType32 date) {
  const int year = date.GetYear();
  const int month = date.GetMonth() < kMonthsPerYear ? date.GetMonth() : kMonthsPerYear;
  if (month == 0 || year < kLowYear) return 0;
  const uint32_t daysBeforeMonth =
      calendar_arithmetic::DaysBeforeMonth(static_cast<uint32_t>(year), static_cast<uint32_t>(month));
  return static_cast<int32_t>(daysBeforeMonth - calendar_arithmetic::kDaysBeforeLowDate) + date.GetDay() - 1;
}

constexpr DateType32 JDate2Date(int32_t dayNumber) { return calendar_arithmetic::DateOfDay(dayNumber); }

VXTOOLS_API DateType32 DateAdd(DateType32 date, int32_t days);
VXTOOLS_API DateType32 DateSub(DateType32 date, int32_t days);
VXTOOLS_API int32_t DateMinusDate(DateType32 a, DateType32 b);

// One day on or back. The day after the null date is the low date; the day before it is null.
VXTOOLS_API void IncDate(DateType32* date);
VXTOOLS_API void DecDate(DateType32* date);

// 1 for January 1.
VXTOOLS_API int DayOfYear(const DateType32& date);
VXTOOLS_API DaysOfWeek DayOfWeek(DateType32 date);

// The weekday on which the month of `date` begins.
VXTOOLS_API DaysOfWeek FirstDayOfMonth(DateType32 date);

// Periods
// ------------------------------------------------------------------------------------------------------
//
// Consecutive periods have consecutive numbers, and the null date lies in period 0. Each ...ToDate answers
// the period's first day, or with `end` its last.

// Weeks run from Sunday to Saturday. Week 0 holds the low date.
VXTOOLS_API int32_t DateToWeek(DateType32 date);
VXTOOLS_API DateType32 WeekToDate(int32_t week, bool end);

// A month's second half begins on the 16th. Half-month 0 begins on the low date.
VXTOOLS_API int32_t DateToHalfMonth(DateType32 date);
VXTOOLS_API DateType32 HalfMonthToDate(int32_t halfMonth, bool end);

// Month 0 is January 1901.
VXTOOLS_API int32_t DateToMonth(DateType32 date);
VXTOOLS_API DateType32 MonthToDate(int32_t month, bool end);

// A negative number counts as month 0.
VXTOOLS_API DateType32 LastDateOfMonth(int32_t month);

// Quarters count from 1900, so the first one in the calendar is 4.
VXTOOLS_API int32_t DateToQuarter(DateType32 date);
VXTOOLS_API DateType32 QuarterToDate(int32_t quarter, bool end);

// The Sunday on or before `date`.
VXTOOLS_API DateType32 GetSundayBeforeDate(DateType32 date);

// The nearest last day of a week or month after `date`, and the nearest first day before it.
VXTOOLS_API DateType32 NextWeek(DateType32 date);
VXTOOLS_API DateType32 PrevWeek(DateType32 date);
VXTOOLS_API DateType32 NextMonth(DateType32 date);
VXTOOLS_API DateType32 PrevMonth(DateType32 date);

// Same-day steps
// -----------------------------------------------------------------------------------------------
//
// Each moves `*date` to the same day of another period, or to the month's last day if there is no such day. A
// step of months or years past either end of the calendar leaves the date as it is, except where noted; nor
// does it move the null date.

VXTOOLS_API void SameDayNextWeek(DateType32* date);
VXTOOLS_API void SameDayLastWeek(DateType32* date);

VXTOOLS_API void SameDueDayNextMonth(DateType32* date);
VXTOOLS_API void SameDueDayPrevMonth(DateType32* date);
VXTOOLS_API void SameDayNextQuarter(DateType32* date);
VXTOOLS_API void SameDayNextHalfYear(DateType32* date);
VXTOOLS_API void SameDayNextYear(DateType32* date);

// Before the calendar's start these two give the low date.
VXTOOLS_API void SameDayLastMonth(DateType32* date);
VXTOOLS_API void SameDayLastQtr(DateType32* date);

// With these three the last day of a month stays a last day: February 28, 2023 is followed by March 31.
VXTOOLS_API void SameDayNextMonth(DateType32* date);
VXTOOLS_API void SameDayPrevMonth(DateType32* date);
// A date in 1901 goes to January 1901: to its last day from a last day, else to its first.
VXTOOLS_API void SameDayLastYear(DateType32* date);
