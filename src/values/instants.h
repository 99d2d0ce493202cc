// Instants as 64-bit seconds since 1970-01-01 00:00:00, on whichever clock the caller has in mind. Unlike a
// date-and-time value they can be moved about freely, also before 1970.
#pragma once

#include <cstdint>
#include <ctime>

#include "vxplatform/time/time_zone.h"

// What std::tm counts its years from.
inline constexpr int kTmBaseYear = 1900;

// A day that the month does not have runs over into the months around it, and so does a month into the years.
// The year must end up between -32767 and 32767.
int64_t InstantOf(int year, int month, int day, int64_t secondsIntoDay = 0);

int64_t SecondsIntoDay(int64_t hour, int64_t minute, int64_t second);

// All fields but the daylight flag.
std::tm FieldsOf(int64_t instant);

// The nearest date-and-time value.
uint32_t DateAndTimeOf(int64_t utcInstant);

// The seconds by which UTC is ahead of the zone's standard time, or of its daylight time.
int SecondsBehindUtc(const TIME_ZONE_INFORMATION& zone, bool daylight);

inline bool HasDaylightTime(const TIME_ZONE_INFORMATION& zone) {
  return zone.DaylightDate.wMonth != 0 && zone.StandardDate.wMonth != 0;
}
