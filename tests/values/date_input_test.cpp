#include "vxtools/values/date_input.h"

#include <gmock/gmock.h>

#include <random>

#include "values/date_support.h"
#include "vxplatform/text/locale.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/time_converter.h"
#include "vxtools/values/time_type.h"

namespace {

using DateInput = DateTest;
using testing::HasSubstr;

// What a refused text must leave in place.
const DateType32 kRefused = "1999-09-09"_d;

TEST_F(DateInput, TheTolerantParserFindsTheOrder) {
  const struct {
    char order;
    const char* text;
    DateType32 date;
  } cases[] = {
      {'M', "3/5/24", "2024-03-05"_d},
      {'M', "25/3/2024", "2024-03-25"_d},
      {'M', "2024.3.5", "2024-03-05"_d},
      {'M', "3, 5, 56", "1956-03-05"_d},
      {'M', "2/29/00", "2000-02-29"_d},
      {'M', "2/29/01", kRefused},
      {'M', "3/2024/5", kRefused},
      {'M', "0/0/0", kRefused},
      {'M', "3/5", kRefused},
      {'M', "3/5/24/", kRefused},
      {'M', "/3/5/24", kRefused},
      {'M', "13/13/24", kRefused},
      {'M', "3/5/1900", kRefused},
      {'M', "3/5/10000", kRefused},
      {'M', "2024/259/5", kRefused},
      {'M', "3/5/4294969320", kRefused},
      {'M', "", kRefused},
      {'M', nullptr, kRefused},
      {'D', "5/3/2024", "2024-03-05"_d},
      {'D', "3/25/2024", "2024-03-25"_d},
      {'Y', "24/03/05", "2024-03-05"_d},
      {'Y', "24/03/01", "2001-03-24"_d},
      {'Y', "1/3/1", "2001-03-01"_d},
      {'Y', "1/3/5", kRefused},
      {'Y', "3/5/2024", kRefused},
      {'Y', "3/25/2024", "2024-03-25"_d},
  };
  for (const auto& [order, text, expected] : cases) {
    SCOPED_TRACE(text ? text : "null");
    UseDateOrder(order);
    DateType32 date = kRefused;
    EXPECT_EQ(StringToDate(text, &date), expected != kRefused);
    EXPECT_EQ(date, expected);
    EXPECT_EQ(StringToDate(text, nullptr), expected != kRefused);
  }
}

// Every date that the window can show with two digits is read back from what the locale's own order prints,
// by the tolerant parser and by a date field. Under years-first a 1 at just one end moves the year to the
// end, which the reader does on purpose, so those texts are left out there.
TEST_F(DateInput, WhatTheLocaleShowsReadsBack) {
  for (char order : {'M', 'D', 'Y'}) {
    UseDateOrder(order);
    for (DateType32 date = "1956-01-01"_d; date <= "2055-12-31"_d; date += 1) {
      const bool yearMovesToEnd = order == 'Y' && (date.GetYear() % 100 == 1) != (date.GetDay() == 1);
      for (AYearFormat format : {kTwoDigitYear, kFourDigitYear}) {
        const Util::TString text = DateToString(date, format);
        DateType32 typed;
        ASSERT_TRUE(typed.m_StringToDate(text.c_str(), false)) << text;
        ASSERT_EQ(typed, date) << text;
        if (format == kTwoDigitYear && yearMovesToEnd) continue;
        DateType32 read;
        ASSERT_TRUE(StringToDate(text.c_str(), &read)) << order << " " << text;
        ASSERT_EQ(read, date) << order << " " << text;
      }
    }
  }
}

TEST_F(DateInput, TheStrictParserReadsWhatItsLayoutPrints) {
  for (DateFormatTag layout : {kDateMDY, kDateDMY, kDateYearMD, kDateYMD, kDateDMYear, kDateMDYear}) {
    for (DateType32 date = "1940-01-01"_d; date < "2070-01-01"_d; date += 37) {
      char text[kDateTextSize];
      FormatDate(text, date, layout);
      ASSERT_EQ(StringToDateFormat(text, layout, true), date) << text;
    }
  }
  DateType32 date = kRefused;
  for (const char* text :
       {"25/3/2024", "3/5/100", "3/5/1900", "3/5/10000", "0/0/2024", "259/5/24", "3/261/24"}) {
    EXPECT_FALSE(StringToDateFormat(text, &date, kDateMDY)) << text;
  }
  EXPECT_FALSE(StringToDateFormat("3/5/2024", &date, kDateMDYearUnpadded));
  EXPECT_EQ(date, kRefused);
  EXPECT_TRUE(StringToDateFormat("00/00/00", &date, kDateMDY));
  EXPECT_EQ(date, NullDate());
}

TEST_F(DateInput, TheCompactParserChecksTheLength) {
  Support::EventRecorder log;
  EXPECT_EQ(StringToDateFormat("03052024", kDateMDY, false), "2024-03-05"_d);
  EXPECT_EQ(StringToDateFormat("20240305", kDateYearMD, false), "2024-03-05"_d);
  EXPECT_EQ(StringToDateFormat("240305", kDateYMD, false), "2024-03-05"_d);
  EXPECT_EQ(StringToDateFormat("240305", kDateYearMD, false), NullDate());
  EXPECT_TRUE(log.events.empty());

  EXPECT_EQ(StringToDateFormat("3/5/24", kDateMDY, true), "2024-03-05"_d);
  EXPECT_TRUE(log.HasFailedCheck("dateStr.GetLength() == 8 || dateStr.GetLength() == 10"));
  EXPECT_EQ(StringToDateFormat("03/5/24", kDateMDY, false), "2024-03-05"_d);
  EXPECT_TRUE(log.HasFailedCheck("dateStr.GetLength() == 8 || dateStr.GetLength() == 6"));
  EXPECT_EQ(StringToDateFormat("03052024", kDateMonthYear, false), NullDate());
  EXPECT_TRUE(log.HasFailedCheck("false"));
}

TEST_F(DateInput, AFieldAlwaysStoresWhatItRead) {
  Platform::SetLocaleValue(LOCALE_SDATE, "|");
  const struct {
    char order;
    const char* text;
    bool good;
    DateType32 date;
  } cases[] = {
      {'M', "", true, ""_d},
      {'M', "0/0/0", true, ""_d},
      {'M', "  3/5", true, "2026-03-05"_d},
      {'M', "/5", true, "2026-12-05"_d},
      {'M', "030524", true, "2024-03-05"_d},
      {'M', "3\\5|1999", true, "1999-03-05"_d},
      {'M', "2 29 00", true, "2000-02-29"_d},
      {'D', "5.3", true, "2026-03-05"_d},
      {'Y', "20240305", true, "2024-03-05"_d},
      {'M', "13/5/24", false, "2024-12-05"_d},
      {'M', "0/0/24", false, "2024-01-01"_d},
      {'M', "2/30/24", false, "2024-02-29"_d},
      {'M', "3/5/024", false, "2024-03-05"_d},
      {'M', "3-5-24x", false, "1901-03-05"_d},
      {'M', "3/5/20245", false, "2024-03-05"_d},
      {'M', "3/5/2024xxxxxxxxxxxx", false, "2026-03-05"_d},
  };
  for (const auto& [order, text, good, expected] : cases) {
    UseDateOrder(order);
    DateType32 date = kRefused;
    EXPECT_EQ(date.m_StringToDate(text, false), good) << text;
    EXPECT_EQ(date, expected) << text;
  }
  DateType32 date;
  EXPECT_FALSE(date.m_StringToDate("13/45/24", true));
  EXPECT_EQ(date, "2024-13-45"_d);
}

TEST_F(DateInput, TheBadDateMessageShowsTodayInTheLocalesOrder) {
  SetToday("2026-03-05"_d);
  const struct {
    char order;
    const char *patterns, *examples;
  } locales[] = {
      {'M', "MM/DD/YY  (or)  MM/DD/YYYY",
       "\n3/05/26&nbsp;&nbsp;3-05-2026&nbsp;&nbsp;3.05.26&nbsp;&nbsp;03052026"},
      {'D', "DD/MM/YY  (or)  DD/MM/YYYY",
       "\n5/03/26&nbsp;&nbsp;5-03-2026&nbsp;&nbsp;5.03.26&nbsp;&nbsp;05032026"},
      {'Y', "YY/MM/DD  (or)  YYYY/MM/DD",
       "\n26/03/05&nbsp;&nbsp;2026-03-05&nbsp;&nbsp;26.03.05&nbsp;&nbsp;20260305"},
  };
  for (const auto& [order, patterns, examples] : locales) {
    UseDateOrder(order);
    const Support::MessageBoxRecorder boxes;
    DateType32().BadDateMessage();
    EXPECT_THAT(boxes.Texts(),
                testing::ElementsAre(testing::AllOf(HasSubstr(patterns), HasSubstr(examples))));
  }
}

TEST_F(DateInput, Keys) {
  const struct {
    int key;
    DateType32 from, once, twice;
  } cases[] = {
      {'+', "2024-02-28"_d, "2024-02-29"_d, "2024-03-01"_d},
      {'=', ""_d, "1901-01-01"_d, "1901-01-02"_d},
      {274, "9999-12-30"_d, "9999-12-31"_d, "9999-12-31"_d},
      {'-', "2024-01-02"_d, "2024-01-01"_d, "2023-12-31"_d},
      {273, "1901-01-02"_d, "1901-01-01"_d, "1901-01-01"_d},
      {']', "2024-02-20"_d, "2024-02-27"_d, "2024-03-05"_d},
      {'[', "2024-03-05"_d, "2024-02-27"_d, "2024-02-20"_d},
      {'\'', "2024-01-30"_d, "2024-02-29"_d, "2024-03-31"_d},
      {';', "2024-03-31"_d, "2024-02-29"_d, "2024-01-29"_d},
      {'w', "2024-03-05"_d, "2024-03-03"_d, "2024-02-25"_d},
      {'K', "2024-03-05"_d, "2024-03-09"_d, "2024-03-16"_d},
      {'m', "2024-03-05"_d, "2024-03-01"_d, "2024-02-01"_d},
      {'H', "2024-01-15"_d, "2024-01-31"_d, "2024-02-29"_d},
      {'y', "2024-03-05"_d, "2024-01-01"_d, "2023-01-01"_d},
      {'Y', "1901-03-05"_d, "1901-01-01"_d, "1901-01-01"_d},
      {'r', ""_d, "2000-12-31"_d, "2001-12-31"_d},
      {'R', "9999-03-05"_d, "9999-12-31"_d, "9999-12-31"_d},
      {'t', ""_d, "2026-12-20"_d, "2026-12-20"_d},
  };
  for (auto [key, date, once, twice] : cases) {
    for (DateType32 expected : {once, twice}) {
      EXPECT_TRUE(HandleDateKey(&date, key));
      EXPECT_EQ(date, expected) << key;
    }
  }
  DateType32 date = kRefused;
  EXPECT_FALSE(HandleDateKey(&date, 'x'));
  EXPECT_EQ(date, kRefused);
}

TEST_F(DateInput, NoTextUpsetsTheParsersOfDatesAndTimes) {
  const Support::EventRecorder log;
  constexpr std::string_view kLikelyCharacters = "00112359//-.: ";
  std::mt19937 random(1);
  for (int round = 0; round < 30'000; ++round) {
    if (round % 10'000 == 0) UseDateOrder("MDY"[round / 10'000]);
    preferences.SetTimeFormatA(random() % 2);
    std::string text(random() % (round % 50 ? 12 : 300), '\0');
    for (char& letter : text) {
      letter = random() % 16 ? kLikelyCharacters[random() % kLikelyCharacters.size()]
                             : static_cast<char>(random());
    }
    const auto layout = static_cast<DateFormatTag>(random() % 17);

    DateType32 date;
    ASSERT_TRUE(!StringToDate(text.c_str(), &date) || LegalDate(date, false)) << text;
    ASSERT_TRUE(LegalDate(StringToDateFormat(text.c_str(), layout, random() % 2), true)) << text;
    ASSERT_TRUE(!date.m_StringToDate(text.c_str(), random() % 2) || LegalDate(date, true)) << text;

    // A field may keep an impossible date, which then meets the rest of the calendar.
    char shown[kDateRangeTextSize];
    FormatDate(shown, date, layout);
    DateRangeFormat(shown, date, kRefused, static_cast<uint16_t>(random()));
    HandleDateKey(&date, "+-[];'WKMHYR"[random() % 12]);

    TimeType duration;
    duration.SetTime(text.c_str(), random() % 2 ? kTimeAllowSeconds : 0, false);
    ASSERT_FALSE(duration.IsNegative()) << text;
    SystemTimeAndTimeTConverter::time(text.c_str());
    SystemTimeAndTimeTConverter::timestamp(text);
  }
}

}  // namespace
