// Fiscal and income-tax years and their quarters. The month in which each year begins is the user's
// preference, which is read at every call. Results outside the calendar are the low or the high date.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

enum CalendarTypeTag : uint8_t { kCalendarYear = 0, kFiscalYear = 1, kIncomeTaxYear = 3 };

// The first and last day of the year that holds `date`. An unknown type is the calendar year, and the null
// date lies in 2000.
VXTOOLS_API DateType32 BeginningOfYear(DateType32 date, CalendarTypeTag type);
VXTOOLS_API DateType32 EndOfYear(DateType32 date, CalendarTypeTag type);

// Move `*date` to the first day of its year. The last two leave the null date as it is.
VXTOOLS_API void FirstDateOfCalYear(DateType32* date);
VXTOOLS_API void FirstDateOfFisYear(DateType32* date);
VXTOOLS_API void FirstDateOfIncomeTaxYear(DateType32* date);

// Quarters are numbered (year - 1900) * 4 + 0 to 3, by the calendar year in which their own year begins. The
// ...ToDate functions answer the quarter's first day, or with `end` its last.
VXTOOLS_API int32_t DateToFiscalQuarter(DateType32 date);
VXTOOLS_API DateType32 FiscalQuarterToDate(int32_t quarter, bool end);
VXTOOLS_API int32_t DateToIncomeTaxQuarter(DateType32 date);
VXTOOLS_API DateType32 IncomeTaxQuarterToDate(int32_t quarter, bool end);

// Tells the two translations below the first fiscal month. The application calls it, on its user-interface
// thread, whenever that month becomes known or changes.
VXTOOLS_API void SetFiscArray(int firstFiscalMonth);

// Translate a month number. The answer is 0 outside 1 to 12, and before SetFiscArray.
VXTOOLS_API int CalToFiscal(int month);
VXTOOLS_API int FiscalToCal(int month);
