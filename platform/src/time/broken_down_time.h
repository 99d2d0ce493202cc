// From the C library's broken-down time to the platform's.
#pragma once

#include <time.h>

#include "vxplatform/time/time_zone.h"

// The C library counts tm_year from 1900, so 124 means 2024.
inline constexpr int kTmBaseYear = 1900;

// Months count from 0 in tm and from 1 here. Milliseconds stay zero, as tm has none.
inline SYSTEMTIME ToSystemTime(const tm& fields) {
  return {
      .wYear = static_cast<WORD>(fields.tm_year + kTmBaseYear),
      .wMonth = static_cast<WORD>(fields.tm_mon + 1),
      .wDayOfWeek = static_cast<WORD>(fields.tm_wday),
      .wDay = static_cast<WORD>(fields.tm_mday),
      .wHour = static_cast<WORD>(fields.tm_hour),
      .wMinute = static_cast<WORD>(fields.tm_min),
      .wSecond = static_cast<WORD>(fields.tm_sec),
  };
}
