// The date and time of day, in UTC and in the system's time zone (TZ, or else /etc/localtime). Any thread
// may call these.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1 to 12.
  WORD wDayOfWeek;  // 0 is Sunday.
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;

  friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// Now, by Platform::CurrentClock.
VXPLATFORM_API void GetSystemTime(SYSTEMTIME* time);
VXPLATFORM_API void GetLocalTime(SYSTEMTIME* time);

// The rule that the zone follows this year. UTC is local time + Bias + the season's bias, in minutes.
//
// Each date tells when its season begins, on the clock of the season that ends: on the wDay-th wDayOfWeek of
// wMonth, where 5 is the last; wYear is 0. Both months are 0 in a zone without daylight time.
struct TIME_ZONE_INFORMATION {
  LONG Bias;
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
};

inline constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;  // The zone has no seasons.
inline constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
inline constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;

// Answers the present season.
VXPLATFORM_API DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* zone);

// Reads the system's time zone again. Until then a change of zone may go unnoticed.
VXPLATFORM_API void _tzset();
