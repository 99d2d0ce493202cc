#include "vxtools/values/system_time.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

#include "values/date_settings.h"
#include "values/digits.h"
#include "values/instants.h"
#include "values/time_units.h"
#include "values/two_digit_year.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/imports/storebase.h"
#include "vxtools/values/time_converter.h"

namespace {

using Converter = SystemTimeAndTimeTConverter;

constexpr DateType32 kDefaultSampleDate = DateType32::FromFields(2007, 12, 15);

DateType32 MakeDate(int year, int month, int day) {
  DateType32 date;
  date.Set(month, day, year);
  return date;
}

DateType32 LocalDate() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return MakeDate(now.wYear, now.wMonth, now.wDay);
}

bool IsSampleFileOpen() { return SystemIsOpen() && PreferencesOrDefaults().GetCurrentFileIsSample(); }

std::optional<DateType32> SampleDateOfIniFile() {
  char value[20] = {};
  _UtilGetPrivateProfileString("debugging", "SampleSystemDateYYYYMMDD", "", value, sizeof value,
                               GetVXDataIniFileName());
  const std::string_view digits = value;
  if (digits.size() != 8) return std::nullopt;
  return MakeDate(LeadingNumber(digits.substr(0, 4)), LeadingNumber(digits.substr(4, 2)),
                  LeadingNumber(digits.substr(6)));
}

DateType32 SampleDateOfCompanyFile() {
  DBMgr::IFileManager& file = *DBMgr::DBManager::GetActiveFileMgr();
  const int32_t day = file.GetSampleDay();
  if (day == 0) return kDefaultSampleDate;

  const int32_t month = file.GetSampleMonth();
  const int32_t year = file.GetSampleYear();
  VX_ASSERT(day > 0, "I got back a non-zero value but it was negative, that isn't good.");
  VX_ASSERT(month > 0, "If a sample file has the sample day set, it must also have the sample month set.");
  VX_ASSERT(year > 0,
            "If a sample file has the sample day and month set, it must also have the sample year set.");
  return MakeDate(year, month, day);
}

DateType32 SampleDate() {
  static const std::optional<DateType32> ofIniFile = SampleDateOfIniFile();
  return ofIniFile ? *ofIniFile : SampleDateOfCompanyFile();
}

// Nothing when that lies outside the years 1 to 9999.
std::optional<int64_t> Later(int64_t instant, int count, TimePeriod period) {
  switch (period) {
    case kPeriodSeconds: instant += count; break;
    case kPeriodMinutes: instant += int64_t{count} * kSecondsPerMinute; break;
    case kPeriodHours: instant += int64_t{count} * kSecondsPerHour; break;
    case kPeriodDays: instant += int64_t{count} * kSecondsPerDay; break;
    case kPeriodMonths: {
      if (std::abs(count / kMonthsPerYear) > kHighYear) return std::nullopt;
      const std::tm now = FieldsOf(instant);
      instant =
          InstantOf(now.tm_year + kTmBaseYear, now.tm_mon + 1 + count, now.tm_mday, instant % kSecondsPerDay);
      break;
    }
    default: break;
  }
  if (instant < InstantOf(1, 1, 1) || instant >= InstantOf(kHighYear + 1, 1, 1)) return std::nullopt;
  return instant;
}

char* Deliver(char* dst, std::string_view text) {
  Util::CopyText(dst, kDateAndTimeTextSize, text);
  return dst;
}

std::string DateAndClockText(int year, int month, int day, const char* separator, int hour, int minute,
                             int second) {
  return fmt::format("{:02} {:02}:{:02}:{:02}",
                     fmt::join(LocaleFieldOrder().Arrange(month, day, year), separator), hour, minute,
                     second);
}

}  // namespace

DateType32 GetSystemDate() { return IsSampleFileOpen() ? SampleDate() : LocalDate(); }

uint32_t GetVXSystemTime() {
  const int64_t daysAhead = IsSampleFileOpen() ? DateMinusDate(SampleDate(), LocalDate()) : 0;
  return DateAndTimeOf(GetVXRealSystemTime() + daysAhead * kSecondsPerDay);
}

uint32_t GetVXRealSystemTime() {
  char serverTime[DMDatabase::kTimeTextSize] = {};
  if (MultiUserMode() && SystemIsOpen() && DMDatabase().GetUTCTime(serverTime).Succeeded()) {
    return Converter::time(serverTime);
  }
  return Converter::time();
}

DateType32 DateAndTimeToDate(uint32_t time) {
  DateType32 date;
  date.Set(time, kLocalTimeZone);
  return date;
}

void DateTimeToHMS(uint32_t time, uint16_t* hour, uint16_t* minute, uint16_t* second) {
  const std::tm& local = *Converter::localtime(&time);
  *hour = static_cast<uint16_t>(local.tm_hour);
  *minute = static_cast<uint16_t>(local.tm_min);
  *second = static_cast<uint16_t>(local.tm_sec);
}

uint32_t DateToDateAndTime(DateType32 date, int hour, int minute, int second) {
  TIME_ZONE_INFORMATION zone;
  GetTimeZoneInformation(&zone);
  const int64_t local = InstantOf(std::min(date.GetYear(), kHighYear), date.GetMonth(), date.GetDay(),
                                  SecondsIntoDay(hour, minute, second));
  return DateAndTimeOf(local + SecondsBehindUtc(zone, false));
}

char* DateAndTimeToString(char* dst, uint32_t time, AYearFormat yearFormat) {
  return Deliver(dst, DateAndTimeToString(time, yearFormat));
}

Util::TString DateAndTimeToString(uint32_t time, AYearFormat yearFormat) {
  if (time == 0) return GetVXWinString(kDateWordsList, DateWordsTexts::kNoTime);
  const std::tm local = *Converter::localtime(&time);
  const int year = local.tm_year + kTmBaseYear;
  return DateAndClockText(WantsFourDigitYear(yearFormat) ? year : ShortenedYear(year), local.tm_mon + 1,
                          local.tm_mday, "/", local.tm_hour, local.tm_min, local.tm_sec);
}

char* GetRegionalLocalTime(char* dst) {
  constexpr int kNoon = 12;
  const DateSettings& settings = GetDateSettings();
  SYSTEMTIME now;
  GetLocalTime(&now);

  const int hour = settings.twelveHourClock ? (now.wHour + kNoon - 1) % kNoon + 1 : now.wHour;
  std::string text =
      DateAndClockText(now.wYear, now.wMonth, now.wDay, settings.separator, hour, now.wMinute, now.wSecond);
  if (settings.twelveHourClock) text += now.wHour < kNoon ? " AM" : " PM";
  return Deliver(dst, text);
}

void CreateCurrentDateInUTC(char* dst) { CreateFutureDateInUTC(0, kPeriodSeconds, dst); }

void CreateFutureDateInUTC(int count, TimePeriod period, char* dst) {
  if (const std::optional<int64_t> instant = Later(Converter::time(), count, period)) {
    const std::tm utc = FieldsOf(*instant);
    Deliver(dst, fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.tm_year + kTmBaseYear, utc.tm_mon + 1,
                             utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec));
  }
}
