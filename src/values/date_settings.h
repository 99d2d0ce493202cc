// How the user's locale writes dates and times. DateInitMod fills the settings in; after that they are only
// read.
#pragma once

#include <array>

#include "vxtools/values/date_text.h"

struct DateSettings {
  DateFormatTag shortOrder = kDateDMY;  // kDateMDY, kDateDMY or kDateYMD.
  DateFormatTag longFormat = kDateDMYear;
  char separator[2] = "/";
  bool twelveHourClock = false;
  bool yearToDateByFullMonths = false;
};

const DateSettings& GetDateSettings();

// Settles kPreferredYearFormat.
bool WantsFourDigitYear(AYearFormat format);

// The places, 0 to 2, of the three numbers in the text of a date.
struct FieldOrder {
  int month, day, year;

  template <class T>
  std::array<T, 3> Arrange(T monthValue, T dayValue, T yearValue) const {
    std::array<T, 3> fields{};
    fields[month] = monthValue;
    fields[day] = dayValue;
    fields[year] = yearValue;
    return fields;
  }
};

inline constexpr FieldOrder kMonthFirst = {.month = 0, .day = 1, .year = 2};
inline constexpr FieldOrder kDayFirst = {.month = 1, .day = 0, .year = 2};
inline constexpr FieldOrder kYearFirst = {.month = 1, .day = 2, .year = 0};

FieldOrder LocaleFieldOrder();
