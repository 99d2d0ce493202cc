// Converts date-and-time values, 32 unsigned bits of seconds since 1970-01-01 00:00:00 UTC, to and from
// calendar fields. Local time follows the time zone's present rule for daylight time, applied to the value's
// own year.
#pragma once

#include <cstdint>
#include <ctime>

#include "vxplatform/time/time_zone.h"
#include "vxtools/export.h"

namespace Util {
class TString;
}

// The value of 2106-02-07 06:28:15 UTC and of every later instant. Every instant before 1970 is 0.
inline constexpr uint32_t kLastDateAndTime = 0xFFFFFFFF;

class VXTOOLS_API SystemTimeAndTimeTConverter {
 public:
  // Now, by this machine's clock; also stored in `*out` unless that is null.
  static uint32_t time(uint32_t* out = nullptr);

  // The value of a UTC text: "2024-03-05 12:34:56.789" as the database server writes it, and
  // "20240305123456". A missing part of the time of day is 0. A text that names no real instant gives 0.
  static uint32_t time(const char* text);
  static uint32_t timestamp(const Util::TString& text);

  // The answer lasts until this thread's next call of either. The daylight flag of `localtime` describes the
  // value; that of `gmtime` tells whether the machine is in daylight time now.
  static std::tm* gmtime(const uint32_t* value);
  static std::tm* localtime(const uint32_t* value);

  // "Tue Mar 05 07:34:56 2024\n", in local time. The answer lasts until this thread's next call.
  static char* ctime(const uint32_t* value);

  // "2024/03/05 12:34:56", in UTC.
  static void gettime(uint32_t value, Util::TString& out);

  static double difftime(uint32_t a, uint32_t b) { return static_cast<double>(a) - static_cast<double>(b); }

 protected:
  // Between a value and UTC fields. Null fields stand for now, and impossible ones give 0.
  static uint32_t SystemTimeToTimeT(const SYSTEMTIME* fields);
  static void TimeTToSystemTime(uint32_t value, SYSTEMTIME* fields);

  // The day of the month that is its `week`th `dayOfWeek` (0 is Sunday); week 5 and above mean the last.
  // Throws COleException: E_FAIL for a year before 1900 or an impossible month, E_INVALIDARG for other
  // nonsense.
  static int CalcActualDstTransitionDay(int year, int month, int dayOfWeek, int week);
};
