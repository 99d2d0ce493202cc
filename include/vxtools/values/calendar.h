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

// The day number counts the days since Tuesday 1901-01-01. It is 0 for an earlier date and for one without a
// month; a month above 12 counts as December.
VXTOOLS_API int32_t Date2JDate(DateType32 date);
VXTOOLS_API DateType32 JDate2Date(int32_t dayNumber);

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
