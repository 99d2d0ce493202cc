#include "vxtools/values/time_converter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "values/digits.h"
#include "values/instants.h"
#include "values/time_units.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/ole_exception.h"
#include "vxtools/values/calendar.h"

namespace {

constexpr int kLastYearOfSystemTime = 30827;

thread_local std::tm answeredFields;
thread_local char answeredText[32];

// Year, month, day, hour, minute and second.
using Fields = std::array<int, 6>;

uint32_t ValueOf(const Fields& fields) {
  const auto [year, month, day, hour, minute, second] = fields;
  const bool isReal = year <= kLastYearOfSystemTime && day >= 1 && day <= DaysInMonth(month, year) &&
                      hour < 24 && minute < kMinutesPerHour && second < kSecondsPerMinute;
  return isReal ? DateAndTimeOf(InstantOf(year, month, day, SecondsIntoDay(hour, minute, second))) : 0;
}

// Removes the text up to the first `separator`, or all of it, and answers it without the separator.
std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + 1, text.size()));
  return piece;
}

}  // namespace

uint32_t SystemTimeAndTimeTConverter::time(uint32_t* out) {
  const uint32_t now = SystemTimeToTimeT(nullptr);
  if (out) *out = now;
  return now;
}

uint32_t SystemTimeAndTimeTConverter::time(const char* text) {
  std::string_view rest = text ? text : "";
  std::string_view date = TakeUntil(rest, ' ');
  std::string_view clock = TakeUntil(rest, '.');
  clock.remove_prefix(std::min(clock.find_first_not_of(' '), clock.size()));

  const auto next = [](std::string_view& part, char separator) {
    return LeadingNumber(TakeUntil(part, separator));
  };
  return ValueOf({next(date, '-'), next(date, '-'), next(date, '-'), next(clock, ':'), next(clock, ':'),
                  next(clock, ':')});
}

uint32_t SystemTimeAndTimeTConverter::timestamp(const Util::TString& text) {
  std::string_view rest = text;
  const auto next = [&rest](size_t width) {
    const std::string_view digits = rest.substr(0, width);
    rest.remove_prefix(digits.size());
    return LeadingNumber(digits);
  };
  return ValueOf({next(4), next(2), next(2), next(2), next(2), next(2)});
}

std::tm* SystemTimeAndTimeTConverter::gmtime(const uint32_t* value) {
  TIME_ZONE_INFORMATION zone;
  answeredFields = FieldsOf(*value);
  answeredFields.tm_isdst = GetTimeZoneInformation(&zone) == TIME_ZONE_ID_DAYLIGHT;
  return &answeredFields;
}

std::tm* SystemTimeAndTimeTConverter::localtime(const uint32_t* value) {
  TIME_ZONE_INFORMATION zone;
  GetTimeZoneInformation(&zone);
  const int64_t instant = *value;
  const int year = FieldsOf(instant).tm_year + kTmBaseYear;

  // A rule gives the time on the clock that is about to be changed.
  const auto utcInstantOf = [&](const SYSTEMTIME& rule, bool endsDaylight) {
    const int day = rule.wYear != 0
                        ? rule.wDay
                        : CalcActualDstTransitionDay(year, rule.wMonth, rule.wDayOfWeek, rule.wDay);
    return InstantOf(year, rule.wMonth, day, SecondsIntoDay(rule.wHour, rule.wMinute, rule.wSecond)) +
           SecondsBehindUtc(zone, endsDaylight);
  };

  bool daylight = false;
  if (HasDaylightTime(zone)) {
    const int64_t start = utcInstantOf(zone.DaylightDate, false);
    const int64_t end = utcInstantOf(zone.StandardDate, true);
    // South of the equator it is summer at the turn of the year.
    daylight = start <= end ? start <= instant && instant < end : instant < end || start <= instant;
  }
  answeredFields = FieldsOf(instant - SecondsBehindUtc(zone, daylight));
  answeredFields.tm_isdst = daylight;
  return &answeredFields;
}

char* SystemTimeAndTimeTConverter::ctime(const uint32_t* value) {
  const auto nameIn = [](std::string_view names, size_t index) { return names.substr(index * 3, 3); };
  const std::tm& local = *localtime(value);
  *fmt::format_to(answeredText, "{} {} {:02} {:02}:{:02}:{:02} {}\n",
                  nameIn("SunMonTueWedThuFriSat", local.tm_wday),
                  nameIn("JanFebMarAprMayJunJulAugSepOctNovDec", local.tm_mon), local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, local.tm_year + kTmBaseYear) = '\0';
  return answeredText;
}

void SystemTimeAndTimeTConverter::gettime(uint32_t value, Util::TString& out) {
  SYSTEMTIME utc;
  TimeTToSystemTime(value, &utc);
  out = fmt::format("{}/{:02}/{:02} {:02}:{:02}:{:02}", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                    utc.wMinute, utc.wSecond);
}

uint32_t SystemTimeAndTimeTConverter::SystemTimeToTimeT(const SYSTEMTIME* fields) {
  SYSTEMTIME now;
  if (!fields) {
    GetSystemTime(&now);
    fields = &now;
  }
  return ValueOf(
      {fields->wYear, fields->wMonth, fields->wDay, fields->wHour, fields->wMinute, fields->wSecond});
}

void SystemTimeAndTimeTConverter::TimeTToSystemTime(uint32_t value, SYSTEMTIME* fields) {
  const std::tm utc = FieldsOf(value);
  *fields = {
      .wYear = static_cast<WORD>(utc.tm_year + kTmBaseYear),
      .wMonth = static_cast<WORD>(utc.tm_mon + 1),
      .wDayOfWeek = static_cast<WORD>(utc.tm_wday),
      .wDay = static_cast<WORD>(utc.tm_mday),
      .wHour = static_cast<WORD>(utc.tm_hour),
      .wMinute = static_cast<WORD>(utc.tm_min),
      .wSecond = static_cast<WORD>(utc.tm_sec),
  };
}

int SystemTimeAndTimeTConverter::CalcActualDstTransitionDay(int year, int month, int dayOfWeek, int week) {
  if (year < kTmBaseYear || month < 1 || month > kMonthsPerYear) AfxThrowOleException(E_FAIL);
  if (year > kLastYearOfSystemTime || dayOfWeek < kSunday || dayOfWeek > kSaturday || week < 1) {
    AfxThrowOleException(E_INVALIDARG);
  }
  const int firstWeekday = FieldsOf(InstantOf(year, month, 1)).tm_wday;
  const int firstSuchDay = 1 + (dayOfWeek - firstWeekday + kDaysPerWeek) % kDaysPerWeek;
  const int laterSuchDays = (DaysInMonth(month, year) - firstSuchDay) / kDaysPerWeek;
  return firstSuchDay + std::min(week - 1, laterSuchDays) * kDaysPerWeek;
}
