// The application's clock, and the texts of its times. For the user-interface thread.
//
// A date-and-time value counts the seconds since 1970-01-01 00:00:00 UTC in 32 unsigned bits, so it lasts
// until 2106. An earlier instant is 0, a later one 0xFFFFFFFF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/date_type.h"

// Today's local date. While a sample company file is open it is the sample date instead, so that the sample's
// data always looks current: SampleSystemDateYYYYMMDD in the data ini file, else the company file's own, else
// 2007-12-15.
VXTOOLS_API DateType32 GetSystemDate();

// Now, moved by whole days to the sample date while a sample company file is open.
VXTOOLS_API uint32_t GetVXSystemTime();

// Now. The users of a shared company file all get the database server's time, as long as it answers.
VXTOOLS_API uint32_t GetVXRealSystemTime();

// The local date and the local time of day of a value.
VXTOOLS_API DateType32 DateAndTimeToDate(uint32_t time);
VXTOOLS_API void DateTimeToHMS(uint32_t time, uint16_t* hour, uint16_t* minute, uint16_t* second);

// The value of a local time, which is taken as standard time even in summer: stored values depend on that.
VXTOOLS_API uint32_t DateToDateAndTime(DateType32 date, int hour, int minute, int second);

// The room, with the NUL, that is enough for each `dst` below.
inline constexpr size_t kDateAndTimeTextSize = 50;

// "03/05/2024 15:04:00": local time, in the locale's order. The value 0 gives the host's text for "no time".
VXTOOLS_API char* DateAndTimeToString(char* dst, uint32_t time, AYearFormat yearFormat);
VXTOOLS_API Util::TString DateAndTimeToString(uint32_t time, AYearFormat yearFormat);

// "03/05/2024 03:04:00 PM": this machine's time now, with the locale's order, separator and clock.
VXTOOLS_API char* GetRegionalLocalTime(char* dst);

// A day of the week or of the year follows from the other fields, so adding to those two changes nothing.
enum TimePeriod : int {
  kPeriodSeconds = 0,
  kPeriodMinutes = 1,
  kPeriodHours = 2,
  kPeriodDays = 3,
  kPeriodWeekDay = 4,
  kPeriodMonths = 5,  // A day that the month lacks runs over into the next.
  kPeriodYearDay = 6,
};

// "2024-03-05 20:04:00": this machine's UTC time now, or `count` periods from now. `dst` stays as it is when
// that time lies outside the years 1 to 9999.
VXTOOLS_API void CreateCurrentDateInUTC(char* dst);
VXTOOLS_API void CreateFutureDateInUTC(int count, TimePeriod period, char* dst);
