#include "vxtools/values/calendar.h"

#include <algorithm>

#include "values/periods.h"

namespace {

using calendar_arithmetic::DateOfDay;

constexpr int32_t kHighMonthNumber = (kHighYear - kLowYear + 1) * kMonthsPerYear - 1;
constexpr int kMonthsPerQuarter = 3;
constexpr int kQuartersPerYear = 4;
constexpr int kLastDayOfFirstHalf = 15;

// Quarters count from here, and an earlier date lies in period 0 of every kind.
constexpr int kFirstNumberedYear = 1900;

constexpr int kDaysBeforeMonth[kMonthsPerYear] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsInCalendar(int64_t month) { return month >= 0 && month <= kHighMonthNumber; }

DateType32 MonthEdge(int64_t monthNumber, bool end) {
  if (!IsInCalendar(monthNumber)) return monthNumber < 0 ? LowDate() : HighDate();
  const int year = kLowYear + static_cast<int>(monthNumber / kMonthsPerYear);
  const int month = 1 + static_cast<int>(monthNumber % kMonthsPerYear);
  return DateType32::FromFields(year, month, end ? DaysInMonth(month, year) : 1);
}

enum class DayRule { kSameNumber, kKeepMonthEnd };

// False, and no change, when the step would leave the calendar. The null date has no day to keep, and stays
// null.
bool StepMonths(DateType32* date, int months, DayRule rule) {
  if (date->IsZero()) return true;
  const int32_t month = DateToMonth(*date) + months;
  if (!IsInCalendar(month)) return false;

  DateType32 target = MonthEdge(month, true);
  const bool staysAtEnd = rule == DayRule::kKeepMonthEnd && IsLastDayOfMonth(*date);
  if (!staysAtEnd) target.SetDay(std::min(date->GetDay(), target.GetDay()));
  *date = target;
  return true;
}

}  // namespace

DateType32 DateAdd(DateType32 date, int32_t days) { return DateOfDay(int64_t{Date2JDate(date)} + days); }
DateType32 DateSub(DateType32 date, int32_t days) { return DateOfDay(int64_t{Date2JDate(date)} - days); }
int32_t DateMinusDate(DateType32 a, DateType32 b) { return Date2JDate(a) - Date2JDate(b); }

DateType32& DateType32::operator+=(int days) { return *this = DateAdd(*this, days); }
DateType32& DateType32::operator-=(int days) { return *this = DateSub(*this, days); }

void IncDate(DateType32* date) {
  if (date->IsZero()) {
    date->SetLow();
  } else if (date->GetDay() < DaysInMonth(date->GetMonth(), date->GetYear())) {
    date->SetDay(date->GetDay() + 1);
  } else {
    date->SetToFirstOfNextMonth();
  }
}

void DecDate(DateType32* date) {
  if (date->GetDay() > 1) {
    date->SetDay(date->GetDay() - 1);
  } else if (const int32_t month = DateToMonth(*date); month > 0) {
    *date = MonthEdge(month - 1, true);
  }
}

int DayOfYear(const DateType32& date) {
  const int month = std::clamp(date.GetMonth(), 1, kMonthsPerYear);
  return kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(date.GetYear())) + date.GetDay();
}

DaysOfWeek DayOfWeek(DateType32 date) {
  return static_cast<DaysOfWeek>((Date2JDate(date) + kTuesday) % kDaysPerWeek);
}

DaysOfWeek FirstDayOfMonth(DateType32 date) {
  date.SetDay(1);
  return DayOfWeek(date);
}

int32_t DateToWeek(DateType32 date) { return (Date2JDate(date) + kTuesday) / kDaysPerWeek; }

DateType32 WeekToDate(int32_t week, bool end) {
  return DateOfDay(int64_t{week} * kDaysPerWeek - int{kTuesday} + (end ? kSaturday : kSunday));
}

int32_t DateToHalfMonth(DateType32 date) {
  if (date.GetYear() < kFirstNumberedYear) return 0;
  return DateToMonth(date) * 2 + (date.GetDay() > kLastDayOfFirstHalf);
}

DateType32 HalfMonthToDate(int32_t halfMonth, bool end) {
  if (halfMonth < 0) return LowDate();
  if (!IsInCalendar(halfMonth / 2)) return HighDate();

  DateType32 date = MonthEdge(halfMonth / 2, end);
  const bool isSecondHalf = halfMonth % 2 != 0;
  if (isSecondHalf && !end) date.SetDay(kLastDayOfFirstHalf + 1);
  if (!isSecondHalf && end) date.SetDay(kLastDayOfFirstHalf);
  return date;
}

int32_t DateToMonth(DateType32 date) {
  if (date.GetYear() < kFirstNumberedYear) return 0;
  return (date.GetYear() - kLowYear) * kMonthsPerYear + date.GetMonth() - 1;
}

DateType32 MonthToDate(int32_t month, bool end) { return MonthEdge(month, end); }
DateType32 LastDateOfMonth(int32_t month) { return MonthEdge(std::max(month, 0), true); }

int32_t QuarterNumber(DateType32 date, int firstMonth) {
  if (date.GetYear() < kFirstNumberedYear) return 0;
  const bool beganLastYear = date.GetMonth() < firstMonth;
  const int monthsIntoYear = date.GetMonth() - firstMonth + (beganLastYear ? kMonthsPerYear : 0);
  return (date.GetYear() - beganLastYear - kFirstNumberedYear) * kQuartersPerYear +
         monthsIntoYear / kMonthsPerQuarter;
}

DateType32 QuarterEdge(int32_t quarter, int firstMonth, bool end) {
  const int monthOfQuarterZero = (kFirstNumberedYear - kLowYear) * kMonthsPerYear + firstMonth - 1;
  const int64_t openingMonth = monthOfQuarterZero + int64_t{quarter} * kMonthsPerQuarter;
  return MonthEdge(end ? openingMonth + kMonthsPerQuarter - 1 : openingMonth, end);
}

int32_t DateToQuarter(DateType32 date) { return QuarterNumber(date, 1); }
DateType32 QuarterToDate(int32_t quarter, bool end) { return QuarterEdge(quarter, 1, end); }

DateType32 GetSundayBeforeDate(DateType32 date) { return DateSub(date, DayOfWeek(date)); }
DateType32 NextWeek(DateType32 date) { return WeekToDate(DateToWeek(DateAdd(date, 1)), true); }
DateType32 PrevWeek(DateType32 date) { return WeekToDate(DateToWeek(DateSub(date, 1)), false); }

DateType32 NextMonth(DateType32 date) {
  IncDate(&date);
  return LastDateOfMonth(DateToMonth(date));
}

DateType32 PrevMonth(DateType32 date) {
  DecDate(&date);
  return MonthEdge(DateToMonth(date), false);
}

void SameDayNextWeek(DateType32* date) { *date += kDaysPerWeek; }
void SameDayLastWeek(DateType32* date) { *date -= kDaysPerWeek; }

void SameDueDayNextMonth(DateType32* date) { StepMonths(date, 1, DayRule::kSameNumber); }
void SameDueDayPrevMonth(DateType32* date) { StepMonths(date, -1, DayRule::kSameNumber); }
void SameDayNextQuarter(DateType32* date) { StepMonths(date, kMonthsPerQuarter, DayRule::kSameNumber); }
void SameDayNextHalfYear(DateType32* date) { StepMonths(date, kMonthsPerYear / 2, DayRule::kSameNumber); }
void SameDayNextYear(DateType32* date) { StepMonths(date, kMonthsPerYear, DayRule::kSameNumber); }

void SameDayLastMonth(DateType32* date) {
  if (!StepMonths(date, -1, DayRule::kSameNumber)) date->SetLow();
}

void SameDayLastQtr(DateType32* date) {
  if (!StepMonths(date, -kMonthsPerQuarter, DayRule::kSameNumber)) date->SetLow();
}

void SameDayNextMonth(DateType32* date) { StepMonths(date, 1, DayRule::kKeepMonthEnd); }
void SameDayPrevMonth(DateType32* date) { StepMonths(date, -1, DayRule::kKeepMonthEnd); }

void SameDayLastYear(DateType32* date) {
  if (!StepMonths(date, -kMonthsPerYear, DayRule::kKeepMonthEnd))
    *date = MonthEdge(0, IsLastDayOfMonth(*date));
}
