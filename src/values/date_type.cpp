/*
 * Sets, converts and checks the two packed dates, DateType16 and DateType32. The first changes
 * bits of its word in place, while the second is rebuilt from its fields on each change. Setters
 * bring the year into range but take month and day as given, so input has to pass LegalDate or
 * ValidDate, or be repaired by Normalize. A date with all fields zero is the null date, and most
 * checks treat it as a case of its own.
 */
#include "vxtools/values/date_type.h"

#include <algorithm>
#include <ctime>

#include "values/two_digit_year.h"
#include "vxtools/values/time_converter.h"

namespace {

// Older code counts years from here, in seven bits.
constexpr int kCentury = 1900;
constexpr int kYearsInSevenBits = 128;

// What year 0 means in a date that is not null.
constexpr int kYearTypedAsZero = 2000;

// 15 March 2024 gives 1240315 and 15 March 1999 gives 990315, so the numbers sort as the dates do.
uint32_t TaxDate(int year, int month, int day) {
  return static_cast<uint32_t>((year - kCentury) * 10000 + month * 100 + day);
}

// Covers the month too: DaysInMonth is 0 for a month outside 1 to 12, and then no day passes.
bool IsRealDay(DateType32 date) {
  return date.GetDay() >= 1 && date.GetDay() <= DaysInMonth(date.GetMonth(), date.GetYear());
}

}  // namespace

void DateType16::Set(int month, int day, int year) {
  SetMonth(month);
  SetDay(day);
  SetYear(year);
}

// The mask keeps a day that is too large from spilling into the other fields.
void DateType16::SetDay(int day) { m_word = static_cast<uint16_t>((m_word & ~kDayBits) | (day & kDayBits)); }

void DateType16::SetMonth(int month) {
  m_word = static_cast<uint16_t>((m_word & ~kMonthBits) | (month << kMonthShift & kMonthBits));
}

// A year from kBaseYear on is capped at kLastYear and stored as an offset. A smaller number below
// 128 is taken to be such an offset already, what lies between becomes kLowYear, and negative
// years become 0.
void DateType16::SetYear(int year) {
  int field = std::max(year, 0);
  if (year >= kBaseYear) {
    field = std::min(year, kLastYear) - kBaseYear;
  } else if (year >= kYearsInSevenBits) {
    field = kLowYear - kBaseYear;
  }
  m_word = static_cast<uint16_t>((m_word & ~kYearBits) | field << kYearShift);
}

void DateType16::Get(int* month, int* day, int* year) const {
  *month = GetMonth();
  *day = GetDay();
  *year = GetYear();
}

uint32_t DateType16::AsTaxDate() const { return TaxDate(GetYear(), GetMonth(), GetDay()); }

// Does not look at the length of the month: 30 February passes here, but not in DateType32.
bool DateType16::ValidDate() const {
  return IsZero() || (GetDay() != 0 && GetMonth() >= 1 && GetMonth() <= kMonthsPerYear && GetYear() != 0);
}

void DateType32::Set(int month, int day, int year) {
  *this = FromFields(0, month, day);
  // Set(3, 15, 0) is 15 March 2000, while three zeros stay the null date.
  SetYear(year == 0 && month != 0 && day != 0 ? kYearTypedAsZero : year);
}

void DateType32::Set(uint16_t oldWord) {
  DateType16 old;
  old.Set(oldWord);
  *this = FromFields(old.GetYear(), old.GetMonth(), old.GetDay());
  // The old word may hold a day its month does not have; 31 February 2023 becomes the 28th.
  Normalize();
}

DateType32& DateType32::operator=(DateType16 date) {
  Set(date);
  return *this;
}

// kLastDateAndTime is a marker, not a time, and becomes the high date. A zone other than the two
// below gives the null date.
void DateType32::Set(const uint32_t& time, TimeZone zone) {
  using Converter = SystemTimeAndTimeTConverter;
  if (time == kLastDateAndTime) {
    SetHigh();
  } else if (zone == kLocalTimeZone || zone == kUtcTimeZone) {
    const std::tm* fields = zone == kLocalTimeZone ? Converter::localtime(&time) : Converter::gmtime(&time);
    // The C library counts months from 0 and years from 1900: March 2024 arrives as 2 and 124.
    Set(fields->tm_mon + 1, fields->tm_mday, fields->tm_year + kCentury);
  } else {
    SetZero();
  }
}

void DateType32::SetYear(int year) {
  // Has to come before the clamp, which would turn 24 into kLowYear.
  if (year > 0 && year < 100) WindowTwoDigitYear(year, 0);
  *this = FromFields(year <= 0 ? 0 : std::clamp(year, kLowYear, kHighYear), GetMonth(), GetDay());
}

void DateType32::SetToFirstOfNextMonth() {
  if (GetMonth() < kMonthsPerYear) {
    *this = FromFields(GetYear(), GetMonth() + 1, 1);
  } else if (!IsHigh()) {
    // The high date is left alone, as there is no month after it.
    Set(1, 1, GetYear() + 1);
  }
}

void DateType32::Normalize() {
  // Both must be zero: month 0 with day 5 becomes 5 January.
  if (GetMonth() == 0 && GetDay() == 0) {
    SetZero();
    return;
  }
  // Year and month are settled first, since the day's limit depends on them.
  const int year = std::clamp(GetYear(), kLowYear, kHighYear);
  const int month = std::clamp(GetMonth(), 1, kMonthsPerYear);
  *this = FromFields(year, month, std::clamp(GetDay(), 1, DaysInMonth(month, year)));
}

void DateType32::Get(int* month, int* day, int* year) const {
  *month = GetMonth();
  *day = GetDay();
  *year = GetYear();
}

// Years after kLastYear come out as kLastYear, because DateType16 cannot hold them.
uint16_t DateType32::AsOldDateShortFormat() const {
  DateType16 old;
  old.Set(GetMonth(), GetDay(), GetYear());
  return old.AsOldDateShortFormat();
}

uint32_t DateType32::AsTaxDate() const { return TaxDate(GetYear(), GetMonth(), GetDay()); }

bool DateType32::ValidDate() const {
  return IsZero() || (GetYear() >= kCentury && GetYear() <= kHighYear && IsRealDay(*this));
}

const DateType32& TheNullDate() {
  static constexpr DateType32 kNullDate;
  return kNullDate;
}

// Takes the day first, unlike Set.
DateType32 CreateDate(int16_t day, int16_t month, int16_t year) {
  DateType32 date;
  date.Set(month, day, year);
  return date;
}

// Differs from ValidDate in that years start at kLowYear and the null date passes just when
// `allowNull` is set. The last parameter is ignored.
bool LegalDate(DateType32 date, bool allowNull, uint8_t) {
  return (allowNull && date.IsZero()) || (date.GetYear() >= kLowYear && IsRealDay(date));
}

bool IsLeapYear(int year) {
  // An offset from 1900: 124 is 2024, a leap year, and 0 is 1900, which is not.
  if (year < kYearsInSevenBits) year += kCentury;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) {
  static constexpr uint8_t kLengths[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Callers rely on the 0 to refuse every day of such a month.
  if (month < 1 || month > kMonthsPerYear) return 0;
  return kLengths[month - 1] + (month == 2 && IsLeapYear(year));
}
