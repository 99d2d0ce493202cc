/*
 * Finds where calendar, fiscal and income tax years and their quarters begin and end, and
 * translates month numbers between calendar and fiscal year. Years and quarters rest on
 * FirstMonthOfYear, which asks the preferences on each call. The month translation instead uses
 * two tables that SetFiscArray fills. Until it has run they give 0, and a changed preference
 * reaches them when it is called again.
 */
#include "vxtools/values/fiscal_calendar.h"

#include <algorithm>
#include <array>

#include "values/periods.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/values/calendar.h"

namespace {

using MonthTable = std::array<int16_t, kMonthsPerYear + 1>;  // By month number; entry 0 stays 0.

MonthTable fiscalToCalendar;
MonthTable calendarToFiscal;

// A month out of range gives 0, the same as entry 0.
int Translate(const MonthTable& table, int month) {
  return month >= 0 && month <= kMonthsPerYear ? table[month] : 0;
}

DateType32 FirstOf(int month, int year) {
  DateType32 date;
  date.Set(month, 1, year);
  return date;
}

void MoveToBeginning(DateType32* date, CalendarTypeTag type) {
  // Without this check the null date would become a real one, as Set turns year 0 into 2000.
  if (!date->IsZero()) *date = BeginningOfYear(*date, type);
}

}  // namespace

int FirstMonthOfYear(CalendarTypeTag type) {
  int month = 1;
  if (type == kFiscalYear) month = PreferencesOrDefaults().GetFiscalYearStartMonth();
  if (type == kIncomeTaxYear) month = PreferencesOrDefaults().GetIncomeTaxYearStartMonth();
  // A preference of 0 counts as January, one above 12 as December.
  return std::clamp(month, 1, kMonthsPerYear);
}

DateType32 BeginningOfYear(DateType32 date, CalendarTypeTag type) {
  const int firstMonth = FirstMonthOfYear(type);
  // With years starting in July, 15 March 2024 belongs to the year begun on 1 July 2023, and 15
  // August 2024 to the one begun on 1 July 2024. In kLowYear there is no earlier year to go back
  // to.
  const bool beganLastYear = date.GetMonth() < firstMonth && date.GetYear() > kLowYear;
  return FirstOf(firstMonth, date.GetYear() - beganLastYear);
}

DateType32 EndOfYear(DateType32 date, CalendarTypeTag type) {
  if (type != kFiscalYear && type != kIncomeTaxYear) {
    date.Set(kMonthsPerYear, 31, date.GetYear());
    return date;
  }
  const int firstMonth = FirstMonthOfYear(type);
  // With years starting in October, the next after 15 March 2024 begins in 2024, so the end is 30
  // September 2024. After 15 November 2024 it is 30 September 2025.
  const int nextYearBeginsIn = date.GetYear() + (date.GetMonth() >= firstMonth);
  // Set would clamp a year past kHighYear and give a date too early, so the high date stands in.
  return nextYearBeginsIn > kHighYear ? HighDate() : DateSub(FirstOf(firstMonth, nextYearBeginsIn), 1);
}

void FirstDateOfCalYear(DateType32* date) { *date = DateType32::FromFields(date->GetYear(), 1, 1); }
void FirstDateOfFisYear(DateType32* date) { MoveToBeginning(date, kFiscalYear); }
void FirstDateOfIncomeTaxYear(DateType32* date) { MoveToBeginning(date, kIncomeTaxYear); }

int32_t DateToFiscalQuarter(DateType32 date) { return QuarterNumber(date, FirstMonthOfYear(kFiscalYear)); }
int32_t DateToIncomeTaxQuarter(DateType32 date) {
  return QuarterNumber(date, FirstMonthOfYear(kIncomeTaxYear));
}

DateType32 FiscalQuarterToDate(int32_t quarter, bool end) {
  return QuarterEdge(quarter, FirstMonthOfYear(kFiscalYear), end);
}

DateType32 IncomeTaxQuarterToDate(int32_t quarter, bool end) {
  return QuarterEdge(quarter, FirstMonthOfYear(kIncomeTaxYear), end);
}

// The two tables are filled as inverses. With 10 as the first month, fiscal months 1 to 4 are
// calendar months 10, 11, 12 and 1.
void SetFiscArray(int firstFiscalMonth) {
  int16_t calendarMonth = static_cast<int16_t>(std::clamp(firstFiscalMonth, 1, kMonthsPerYear));
  for (int16_t fiscalMonth = 1; fiscalMonth <= kMonthsPerYear; ++fiscalMonth) {
    fiscalToCalendar[fiscalMonth] = calendarMonth;
    calendarToFiscal[calendarMonth] = fiscalMonth;
    calendarMonth = calendarMonth % kMonthsPerYear + 1;
  }
}

int CalToFiscal(int month) { return Translate(calendarToFiscal, month); }
int FiscalToCal(int month) { return Translate(fiscalToCalendar, month); }
