#include "values/two_digit_year.h"

#include "vxplatform/time/time_zone.h"
#include "vxtools/values/date_type.h"

namespace {

// The year in which the window held 1900 to 1999.
constexpr int kWindowOrigin = 1970;

int CurrentYear() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wYear;
}

int Widened(int twoDigits) { return twoDigits + (twoDigits < CurrentYear() - kWindowOrigin ? 2000 : 1900); }

}  // namespace

bool WindowTwoDigitYear(int& year, int typedDigits) {
  if (year < 0 || year > kHighYear) {
    year = CurrentYear();
    return false;
  }
  if (year >= 100) return year >= kLowYear;
  year = Widened(year);
  return typedDigits <= 2;
}

bool IsTwoDigitYearUnambiguous(int year) { return Widened(year % 100) == year; }
