#include "vxtools/values/system_time.h"

#include <time.h>

#include <limits>

#include "values/date_support.h"
#include "vxhost/runframe.h"
#include "vxplatform/ole_exception.h"
#include "vxplatform/text/locale.h"
#include "vxtools/values/imports/storebase.h"
#include "vxtools/values/time_converter.h"

namespace {

// Null while the server does not answer.
const char* serverTime = nullptr;

}  // namespace

// Takes the place of the reference host's server, whose clock cannot differ from the machine's.
Util::Status DMDatabase::GetUTCTime(char* buffer) {
  if (!serverTime) return Util::Status::GetFailed();
  Util::CopyText(buffer, kTimeTextSize, serverTime);
  return Util::Status::GetSucceeded();
}

namespace {

using SystemTime = DateTest;

struct Converter : SystemTimeAndTimeTConverter {
  using SystemTimeAndTimeTConverter::CalcActualDstTransitionDay;
};

constexpr uint32_t kMarch5 = 1'709'642'096;  // 2024-03-05 12:34:56 UTC

auto Fields(const std::tm& t) {
  return std::array{t.tm_year, t.tm_mon,  t.tm_mday, t.tm_hour, t.tm_min,
                    t.tm_sec,  t.tm_wday, t.tm_yday, t.tm_isdst};
}

std::tm SystemLocalTime(time_t instant) {
  std::tm fields;
  localtime_r(&instant, &fields);
  return fields;
}

TEST_F(SystemTime, TextsOfUtcTimes) {
  const std::pair<const char*, uint32_t> texts[] = {
      {"2024-03-05 12:34:56.789", kMarch5}, {"2024-3-5", 1'709'596'800},
      {"1969-12-31 23:59:59", 0},           {"2106-02-07 06:28:14", 0xFFFFFFFE},
      {"2106-02-07 06:28:16", 0xFFFFFFFF},  {"2023-02-29 00:00:00", 0},
      {"2024-03-05 24:00:00", 0},           {"", 0}};
  for (const auto& [text, value] : texts) EXPECT_EQ(Converter::time(text), value) << text;
  EXPECT_EQ(Converter::timestamp("20240305123456"), kMarch5);
  EXPECT_EQ(Converter::difftime(1, 0xFFFFFFFF), -4294967294.0);

  Support::UseTimeZone("America/New_York");
  Util::TString text;
  Converter::gettime(0xFFFFFFFF, text);
  EXPECT_EQ(text, "2106/02/07 06:28:15");
  EXPECT_STREQ(Converter::ctime(&kMarch5), "Tue Mar 05 07:34:56 2024\n");

  SetToday("2026-07-01"_d);
  EXPECT_EQ(Fields(*Converter::gmtime(&kMarch5)), (std::array{124, 2, 5, 12, 34, 56, 2, 64, 1}));
}

TEST_F(SystemTime, LocalTimeAgreesWithTheCLibrary) {
  constexpr uint32_t kDay = 86'400, kHalfHour = 1800;
  for (const char* zone : {"America/New_York", "Australia/Sydney", "Europe/Dublin", "Asia/Kathmandu"}) {
    Support::UseTimeZone(zone);
    for (uint32_t day = UtcInstant("2009-01-01"_d); day < kLastDateAndTime - 2 * kDay; day += kDay) {
      const bool changes = SystemLocalTime(day).tm_isdst != SystemLocalTime(day + kDay).tm_isdst;
      for (uint32_t at = day; at <= day + (changes ? kDay : 0); at += kHalfHour) {
        for (uint32_t value : {at - 1, at}) {
          ASSERT_EQ(Fields(*Converter::localtime(&value)), Fields(SystemLocalTime(value)))
              << zone << " " << value;
        }
      }
    }
  }
}

TEST_F(SystemTime, TransitionDays) {
  EXPECT_EQ(Converter::CalcActualDstTransitionDay(2024, 3, 0, 2), 10);
  EXPECT_EQ(Converter::CalcActualDstTransitionDay(2024, 3, 5, 1), 1);
  EXPECT_EQ(Converter::CalcActualDstTransitionDay(2024, 3, 0, 5), 31);
  EXPECT_EQ(Converter::CalcActualDstTransitionDay(2024, 3, 1, 5), 25);

  const auto failureOf = [](int year, int month, int dayOfWeek) {
    try {
      Converter::CalcActualDstTransitionDay(year, month, dayOfWeek, 1);
      return S_OK;
    } catch (const COleException& failure) {
      return failure.GetResult();
    }
  };
  EXPECT_EQ(failureOf(1899, 3, 0), E_FAIL);
  EXPECT_EQ(failureOf(2024, 13, 0), E_FAIL);
  EXPECT_EQ(failureOf(2024, 3, 7), E_INVALIDARG);
}

TEST_F(SystemTime, DatesAndValues) {
  Support::UseTimeZone("America/New_York");
  const uint32_t summerEvening = DateToDateAndTime("2050-07-01"_d, 21, 30, 5);
  EXPECT_EQ(summerEvening, UtcInstant("2050-07-02"_d, 2, 30, 5));  // As if it were winter.
  uint16_t hour, minute, second;
  DateTimeToHMS(summerEvening, &hour, &minute, &second);
  EXPECT_EQ(std::tuple(hour, minute, second), std::tuple(22, 30, 5));
  EXPECT_EQ(DateAndTimeToDate(summerEvening), "2050-07-01"_d);

  DateType32 date;
  date.Set(summerEvening, kUtcTimeZone);
  EXPECT_EQ(date, "2050-07-02"_d);
  date.Set(summerEvening, TimeZone{2});
  EXPECT_EQ(date, NullDate());
  EXPECT_EQ(DateAndTimeToDate(0), "1969-12-31"_d);
  EXPECT_EQ(DateAndTimeToDate(DateToDateAndTime(HighDate(), 0, 0, 0)), HighDate());
  EXPECT_EQ(DateToDateAndTime(NullDate(), 12, 0, 0), 0u);
}

TEST_F(SystemTime, LocalTexts) {
  char text[kDateAndTimeTextSize];
  const auto regionalAt = [&](int hour, int minute) {
    clock.SetUtcSeconds(UtcInstant("2024-03-05"_d, hour, minute, 5));
    return GetRegionalLocalTime(text);
  };
  EXPECT_STREQ(regionalAt(0, 0), "03/05/2024 12:00:05 AM");
  EXPECT_STREQ(regionalAt(11, 59), "03/05/2024 11:59:05 AM");
  EXPECT_STREQ(regionalAt(12, 0), "03/05/2024 12:00:05 PM");
  EXPECT_STREQ(regionalAt(15, 4), "03/05/2024 03:04:05 PM");
  EXPECT_STREQ(DateAndTimeToString(text, kMarch5, kFourDigitYear), "03/05/2024 12:34:56");
  EXPECT_EQ(DateAndTimeToString(0, kFourDigitYear), "Unknown");

  Platform::SetLocaleValue(LOCALE_STIMEFORMAT, "HH:mm:ss");
  Platform::SetLocaleValue(LOCALE_SDATE, ".");
  UseDateOrder('D');
  EXPECT_STREQ(regionalAt(15, 4), "05.03.2024 15:04:05");
  EXPECT_EQ(DateAndTimeToString(kMarch5, kTwoDigitYear), "05/03/24 12:34:56");
  UseDateOrder('Y');
  EXPECT_STREQ(regionalAt(0, 4), "2024.03.05 00:04:05");
  EXPECT_EQ(DateAndTimeToString(0xFFFFFFFE, kTwoDigitYear), "2106/02/07 06:28:14");
}

TEST_F(SystemTime, FutureTimesAreCountedInUtc) {
  Support::UseTimeZone("America/New_York");  // Where 2024-03-10 has no 02:30.
  clock.SetUtcSeconds(UtcInstant("2024-01-31"_d, 2, 30));
  constexpr int kMost = std::numeric_limits<int>::max();
  const struct {
    int count;
    TimePeriod period;
    const char* text;
  } cases[] = {
      {61, kPeriodSeconds, "2024-01-31 02:31:01"}, {-151, kPeriodMinutes, "2024-01-30 23:59:00"},
      {22, kPeriodHours, "2024-02-01 00:30:00"},   {39, kPeriodDays, "2024-03-10 02:30:00"},
      {1, kPeriodMonths, "2024-03-02 02:30:00"},   {-13, kPeriodMonths, "2022-12-31 02:30:00"},
      {3, kPeriodWeekDay, "2024-01-31 02:30:00"},  {3, kPeriodYearDay, "2024-01-31 02:30:00"},
      {kMost, kPeriodMonths, "unchanged"},         {-kMost, kPeriodDays, "unchanged"},
  };
  for (const auto& [count, period, expected] : cases) {
    char text[kDateAndTimeTextSize] = "unchanged";
    CreateFutureDateInUTC(count, period, text);
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(SystemTime, UsersOfASharedFileGetTheServersTime) {
  const uint32_t machineTime = Converter::time();
  serverTime = "2024-03-05 12:34:56.789";
  Host::NoteCompanyFileOpened("Books.vxw", false);
  EXPECT_EQ(GetVXRealSystemTime(), machineTime);

  Host::NoteCompanyFileOpened("Books.vxw", true);
  EXPECT_EQ(GetVXSystemTime(), kMarch5);
  serverTime = nullptr;
  EXPECT_EQ(GetVXRealSystemTime(), machineTime);
}

}  // namespace
