// The date criterion by which lists and reports select: a period relative to today, or an explicit range.
// Today is GetSystemDate, so in a sample company file periods are relative to the sample date.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "vxtools/export.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/fiscal_calendar.h"

// The numbers are stored. Quarters and years are those of the criterion's calendar type.
enum DateCritKind : uint8_t {
  kAllDates = 0,
  kToday = 1,
  kThisWeek = 2,
  kThisMonth = 3,
  kThisQuarter = 4,
  kThisYear = 5,
  kThisYearToDate = 6,  // To the month's end if the data ini file says YTDFullMonth=Y.
  kYesterday = 7,
  kLastWeek = 8,
  kLastMonth = 9,
  kLastQuarter = 10,
  kLastYear = 11,
  kLastYearToDate = 12,  // Follows YTDFullMonth too.
  kExplicitRange = 13,
  kNextWeek = 14,
  kNextFourWeeks = 15,  // This week is the first of the four.
  kNextMonth = 16,
  kNextQuarter = 17,
  kNextYear = 18,
  kThisWeekToDate = 19,
  kThisMonthToDate = 20,
  kThisQuarterToDate = 21,
  kLastWeekToDate = 22,
  kLastMonthToDate = 23,
  kLastQuarterToDate = 24,
  kThroughToday = 25,
  kThroughThisWeek = 26,
  kThroughThisMonth = 27,
  kThroughThisQuarter = 28,
  kThroughThisYear = 29,
  kThroughLastWeek = 30,
  kThroughLastMonth = 31,
  kThroughLastQuarter = 32,
  kThroughLastYear = 33,
  // 34 to 55 are the application's own: it fills in their dates.
  kThisYearToLastMonth = 56,
};

struct DateCritTag {
  DateCritKind kind = kAllDates;
  CalendarTypeTag calendarType = kCalendarYear;
  DateType32 from;  // Both ends belong to the range; a null date is no bound.
  DateType32 to;

  friend bool operator==(const DateCritTag&, const DateCritTag&) = default;
};
static_assert(sizeof(DateCritTag) == 10 && alignof(DateCritTag) == 1);

// Sets `from` and `to` to the period that the kind names. An explicit range and kinds not named above stay.
VXTOOLS_API void ExpandDateCrit(DateCritTag* crit);

// Sets `result`, which may be one of the operands, to the days that both select. When one lies within the
// other the result is a copy of it, so that it stays relative; otherwise it is an explicit range. When they
// share no day the answer is false and the result is cleared, which reads as "all dates": heed the answer.
VXTOOLS_API bool DateCritAnd(DateCritTag* result, const DateCritTag* a, const DateCritTag* b);

// Replaces a range by the one just before it: the same number of years, quarters, months or half-months if it
// is made of whole ones, else the same number of days.
VXTOOLS_API void GenericPrevPeriod(DateType32* from, DateType32* to);

// Labelled lines, as for a date: "DateMacro 13", "DateCalendarType 0", then "LowDate " and "HighDate ", each
// followed by its date.
VXTOOLS_API std::ostream& operator<<(std::ostream& out, const DateCritTag& crit);
VXTOOLS_API std::istream& operator>>(std::istream& in, DateCritTag& crit);
