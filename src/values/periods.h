// What the calendar's modules share about months, quarters and years.
#pragma once

#include <cstdint>

#include "vxtools/values/date_type.h"
#include "vxtools/values/fiscal_calendar.h"

inline bool IsLastDayOfMonth(DateType32 date) {
  return date.GetDay() != 0 && date.GetDay() == DaysInMonth(date.GetMonth(), date.GetYear());
}

// The month, 1 to 12, in which years of `type` begin: January for the calendar year and for an unknown type.
int FirstMonthOfYear(CalendarTypeTag type);

// The quarter numbers of years that begin in `firstMonth`, and a quarter's first or last day.
int32_t QuarterNumber(DateType32 date, int firstMonth);
DateType32 QuarterEdge(int32_t quarter, int firstMonth, bool end);
