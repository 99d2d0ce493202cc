#include "vxplatform/time/time_zone.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/recorders.h"
#include "support/time_zone.h"
#include "vxplatform/errors.h"
#include "vxplatform/text/locale.h"

namespace {

std::string RuleText(const SYSTEMTIME& rule) {
  return fmt::format("M{}.{}.{}/{}", rule.wMonth, rule.wDay, rule.wDayOfWeek, rule.wHour);
}

TEST(TimeZone, TheRecordHoldsThisYearsRule) {
  const struct {
    const char* name;
    DWORD season;
    LONG bias, daylightBias;
    const char *daylight, *standard;
  } zones[] = {
      {"America/New_York", TIME_ZONE_ID_DAYLIGHT, 300, -60, "M3.2.0/2", "M11.1.0/2"},
      {"Australia/Sydney", TIME_ZONE_ID_STANDARD, -600, -60, "M10.1.0/2", "M4.1.0/3"},
      {"Australia/Lord_Howe", TIME_ZONE_ID_STANDARD, -630, -30, "M10.1.0/2", "M4.1.0/2"},
      // October 25, 2020 is both the fourth Sunday and the last.
      {"Europe/Berlin", TIME_ZONE_ID_DAYLIGHT, -60, -60, "M3.5.0/2", "M10.5.0/3"},
      {"AAA3BBB,M3.1.6,M10.4.0", TIME_ZONE_ID_DAYLIGHT, 180, -60, "M3.1.6/2", "M10.4.0/2"},
      {"Asia/Kolkata", TIME_ZONE_ID_UNKNOWN, -330, 0, "M0.0.0/0", "M0.0.0/0"},
  };
  const Support::FakeClock clock;
  for (const auto& expected : zones) {
    SCOPED_TRACE(expected.name);
    Support::UseTimeZone(expected.name);
    TIME_ZONE_INFORMATION zone;
    EXPECT_EQ(GetTimeZoneInformation(&zone), expected.season);
    EXPECT_EQ(zone.Bias + zone.StandardBias, expected.bias);
    EXPECT_EQ(zone.DaylightBias, expected.daylightBias);
    EXPECT_EQ(RuleText(zone.DaylightDate), expected.daylight);
    EXPECT_EQ(RuleText(zone.StandardDate), expected.standard);
  }
}

TEST(TimeZone, TheTimeOfDayFollowsTheInstalledClock) {
  Support::UseTimeZone("Pacific/Auckland");
  Support::FakeClock clock;
  clock.Advance(1250);
  SYSTEMTIME now;
  GetSystemTime(&now);
  EXPECT_EQ(now, (SYSTEMTIME{2020, 6, 1, 15, 12, 0, 1, 250}));
  GetLocalTime(&now);
  EXPECT_EQ(now, (SYSTEMTIME{2020, 6, 2, 16, 0, 0, 1, 250}));
}

TEST(Locale, AValueIsCopiedWholeOrNotAtAll) {
  Platform::SetLocaleValue(LOCALE_STIMEFORMAT, "HH:mm");
  char value[6] = "old";
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, nullptr, 0), 6);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, value, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, value, 6), 0);
  EXPECT_STREQ(value, "old");
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, value, 6), 6);
  EXPECT_STREQ(value, "HH:mm");
}

}  // namespace
