#include "vxtools/values/date_crit.h"

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>

#include "values/date_support.h"
#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"

namespace {

using Range = std::pair<DateType32, DateType32>;

// Thursday 2024-08-15, with a fiscal year from June and an income-tax year from November.
class DateCrit : public DateTest {
 protected:
  DateCrit() {
    SetToday("2024-08-15"_d);
    preferences.SetFiscalYearStartMonth(6);
    preferences.SetIncomeTaxYearStartMonth(11);
  }
};

const Range kUnchanged = {"1990-01-02"_d, "1990-03-04"_d};

Range Expanded(int kind, int type = kCalendarYear) {
  DateCritTag crit{static_cast<DateCritKind>(kind), static_cast<CalendarTypeTag>(type), kUnchanged.first,
                   kUnchanged.second};
  ExpandDateCrit(&crit);
  EXPECT_TRUE(crit.kind == kind && crit.calendarType == type);
  return {crit.from, crit.to};
}

DateCritTag Between(DateType32 from, DateType32 to) { return {kExplicitRange, kCalendarYear, from, to}; }

TEST_F(DateCrit, KindsThatAreTheSameInEveryCalendar) {
  const std::pair<int, Range> cases[] = {
      {0, {""_d, ""_d}},
      {1, {"2024-08-15"_d, "2024-08-15"_d}},
      {2, {"2024-08-11"_d, "2024-08-17"_d}},
      {3, {"2024-08-01"_d, "2024-08-31"_d}},
      {7, {"2024-08-14"_d, "2024-08-14"_d}},
      {8, {"2024-08-04"_d, "2024-08-10"_d}},
      {9, {"2024-07-01"_d, "2024-07-31"_d}},
      {14, {"2024-08-18"_d, "2024-08-24"_d}},
      {15, {"2024-08-11"_d, "2024-09-07"_d}},
      {16, {"2024-09-01"_d, "2024-09-30"_d}},
      {19, {"2024-08-11"_d, "2024-08-15"_d}},
      {20, {"2024-08-01"_d, "2024-08-15"_d}},
      {22, {"2024-08-04"_d, "2024-08-08"_d}},
      {23, {"2024-07-01"_d, "2024-07-15"_d}},
      {25, {""_d, "2024-08-15"_d}},
      {26, {""_d, "2024-08-17"_d}},
      {27, {""_d, "2024-08-31"_d}},
      {30, {""_d, "2024-08-10"_d}},
      {31, {""_d, "2024-07-31"_d}},
      {13, kUnchanged},
      {34, kUnchanged},
      {55, kUnchanged},
      {57, kUnchanged},
  };
  for (const auto& [kind, range] : cases) {
    for (int type : {kCalendarYear, kFiscalYear}) EXPECT_EQ(Expanded(kind, type), range) << kind;
  }
}

TEST_F(DateCrit, QuartersAndYearsFollowTheCalendarType) {
  const struct {
    int kind;
    Range calendar, fiscal, incomeTax;
  } cases[] = {
      {4, {"2024-7-1"_d, "2024-9-30"_d}, {"2024-6-1"_d, "2024-8-31"_d}, {"2024-8-1"_d, "2024-10-31"_d}},
      {10, {"2024-4-1"_d, "2024-6-30"_d}, {"2024-3-1"_d, "2024-5-31"_d}, {"2024-5-1"_d, "2024-7-31"_d}},
      {17, {"2024-10-1"_d, "2024-12-31"_d}, {"2024-9-1"_d, "2024-11-30"_d}, {"2024-11-1"_d, "2025-1-31"_d}},
      {21, {"2024-7-1"_d, "2024-8-15"_d}, {"2024-6-1"_d, "2024-8-15"_d}, {"2024-8-1"_d, "2024-8-15"_d}},
      {24, {"2024-4-1"_d, "2024-5-15"_d}, {"2024-3-1"_d, "2024-5-15"_d}, {"2024-5-1"_d, "2024-5-15"_d}},
      {28, {""_d, "2024-9-30"_d}, {""_d, "2024-8-31"_d}, {""_d, "2024-10-31"_d}},
      {32, {""_d, "2024-6-30"_d}, {""_d, "2024-5-31"_d}, {""_d, "2024-7-31"_d}},
      {5, {"2024-1-1"_d, "2024-12-31"_d}, {"2024-6-1"_d, "2025-5-31"_d}, {"2023-11-1"_d, "2024-10-31"_d}},
      {11, {"2023-1-1"_d, "2023-12-31"_d}, {"2023-6-1"_d, "2024-5-31"_d}, {"2022-11-1"_d, "2023-10-31"_d}},
      {18, {"2025-1-1"_d, "2025-12-31"_d}, {"2025-6-1"_d, "2026-5-31"_d}, {"2024-11-1"_d, "2025-10-31"_d}},
      {6, {"2024-1-1"_d, "2024-8-15"_d}, {"2024-6-1"_d, "2024-8-15"_d}, {"2023-11-1"_d, "2024-8-15"_d}},
      {12, {"2023-1-1"_d, "2023-8-15"_d}, {"2023-6-1"_d, "2023-8-15"_d}, {"2022-11-1"_d, "2023-8-15"_d}},
      {29, {""_d, "2024-12-31"_d}, {""_d, "2025-5-31"_d}, {""_d, "2024-10-31"_d}},
      {33, {""_d, "2023-12-31"_d}, {""_d, "2024-5-31"_d}, {""_d, "2023-10-31"_d}},
      {56, {"2024-1-1"_d, "2024-7-31"_d}, {"2024-6-1"_d, "2024-7-31"_d}, {"2023-11-1"_d, "2024-7-31"_d}},
  };
  for (const auto& [kind, calendar, fiscal, incomeTax] : cases) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(Expanded(kind, kCalendarYear), calendar);
    EXPECT_EQ(Expanded(kind, kFiscalYear), fiscal);
    EXPECT_EQ(Expanded(kind, 2), fiscal);
    EXPECT_EQ(Expanded(kind, kIncomeTaxYear), incomeTax);
  }
  SetToday("2024-01-10"_d);
  EXPECT_EQ(Expanded(kThisYearToLastMonth), Range("2024-01-01"_d, "2024-01-01"_d));
  SetToday("9999-08-15"_d);
  EXPECT_EQ(Expanded(kThisYear, kFiscalYear), Range("9999-06-01"_d, HighDate()));
  EXPECT_EQ(Expanded(kNextYear), Range(HighDate(), HighDate()));
  SetToday("1902-03-15"_d);
  EXPECT_EQ(Expanded(kLastYear, kFiscalYear), Range(LowDate(), "1901-12-31"_d));
}

TEST_F(DateCrit, TheIniFileCanExtendYearToDateToTheMonthsEnd) {
  ASSERT_TRUE(_UtilWritePrivateProfileString("Vesk", "YTDFullMonth", "yes", GetVXDataIniFileName()));
  DateInitMod();
  EXPECT_EQ(Expanded(kThisYearToDate).second, "2024-08-31"_d);
  EXPECT_EQ(Expanded(kLastYearToDate).second, "2023-08-31"_d);
  EXPECT_EQ(Expanded(kThisQuarterToDate).second, "2024-08-15"_d);
}

// Every kind on every day of three years, in every type of calendar, against the table of kinds worked out
// with the civil calendar.
TEST_F(DateCrit, EveryKindAgreesWithTheCivilCalendar) {
  using namespace std::chrono;
  const auto asDate = [](year_month_day date) {
    return DateType32::FromFields(int{date.year()}, unsigned{date.month()}, unsigned{date.day()});
  };
  const auto first = [&](year_month month) { return asDate(month / 1); };
  const auto lastOf = [&](year_month month) { return asDate(month / last); };
  const auto shift = [&](year_month_day date, int count, bool keepMonthEnd) {
    const year_month target = date.year() / date.month() + months{count};
    const bool isMonthEnd = date == date.year() / date.month() / last;
    const day lastDay = (target / last).day();
    return asDate(target / (keepMonthEnd && isMonthEnd ? lastDay : std::min(date.day(), lastDay)));
  };

  const auto check = [&](bool fullMonths) {
    for (const auto& [fiscal, incomeTax] : {std::pair(6, 11), std::pair(1, 4), std::pair(12, 2)}) {
      preferences.SetFiscalYearStartMonth(fiscal);
      preferences.SetIncomeTaxYearStartMonth(incomeTax);
      for (sys_days day = 2023y / 1 / 1; day <= sys_days{2025y / 12 / 31}; day += days{1}) {
        const year_month_day today{day};
        const DateType32 t = asDate(today);
        SetToday(t);
        const year_month thisMonth = today.year() / today.month();
        const sys_days sunday = day - (weekday{day} - Sunday);
        const auto week = [&](int offset, bool end) {
          return asDate(sunday + weeks{offset} + days{end ? 6 : 0});
        };
        const DateType32 yesterday = asDate(day - days{1}), aWeekAgo = asDate(day - weeks{1});
        for (int type = 0; type <= 3; ++type) {
          const int opening = type == kCalendarYear ? 1 : type == kIncomeTaxYear ? incomeTax : fiscal;
          const int intoYear = (static_cast<int>(unsigned{today.month()}) - opening + 12) % 12;
          const year_month thisQuarter = thisMonth - months{intoYear % 3};
          const year_month thisYear = thisMonth - months{intoYear};
          const auto quarter = [&](int offset, bool end) {
            const year_month month = thisQuarter + months{3 * offset};
            return end ? lastOf(month + months{2}) : first(month);
          };
          const auto yearOf = [&](int offset, bool end) {
            const year_month month = thisYear + years{offset};
            return end ? lastOf(month + months{11}) : first(month);
          };
          const auto toDate = [&](DateType32 date) {
            return fullMonths ? lastOf(year{date.GetYear()} / date.GetMonth()) : date;
          };
          const DateType32 endOfLastMonth = lastOf(thisMonth - months{1});
          const std::map<int, Range> table = {
              {0, {""_d, ""_d}},
              {1, {t, t}},
              {2, {week(0, false), week(0, true)}},
              {3, {first(thisMonth), lastOf(thisMonth)}},
              {4, {quarter(0, false), quarter(0, true)}},
              {5, {yearOf(0, false), yearOf(0, true)}},
              {6, {yearOf(0, false), toDate(t)}},
              {7, {yesterday, yesterday}},
              {8, {week(-1, false), week(-1, true)}},
              {9, {first(thisMonth - months{1}), endOfLastMonth}},
              {10, {quarter(-1, false), quarter(-1, true)}},
              {11, {yearOf(-1, false), yearOf(-1, true)}},
              {12, {yearOf(-1, false), toDate(shift(today, -12, true))}},
              {14, {week(1, false), week(1, true)}},
              {15, {week(0, false), week(3, true)}},
              {16, {first(thisMonth + months{1}), lastOf(thisMonth + months{1})}},
              {17, {quarter(1, false), quarter(1, true)}},
              {18, {yearOf(1, false), yearOf(1, true)}},
              {19, {week(0, false), t}},
              {20, {first(thisMonth), t}},
              {21, {quarter(0, false), t}},
              {22, {week(-1, false), aWeekAgo}},
              {23, {first(thisMonth - months{1}), shift(today, -1, false)}},
              {24, {quarter(-1, false), shift(today, -3, false)}},
              {25, {""_d, t}},
              {26, {""_d, week(0, true)}},
              {27, {""_d, lastOf(thisMonth)}},
              {28, {""_d, quarter(0, true)}},
              {29, {""_d, yearOf(0, true)}},
              {30, {""_d, week(-1, true)}},
              {31, {""_d, endOfLastMonth}},
              {32, {""_d, quarter(-1, true)}},
              {33, {""_d, yearOf(-1, true)}},
              {56, {yearOf(0, false), std::max(yearOf(0, false), endOfLastMonth)}},
          };
          for (int kind = 0; kind <= 60; ++kind) {
            const auto row = table.find(kind);
            ASSERT_EQ(Expanded(kind, type), row == table.end() ? kUnchanged : row->second)
                << "kind " << kind << " type " << type << " on " << testing::PrintToString(t) << " from "
                << fiscal << "/" << incomeTax;
          }
        }
      }
    }
  };
  check(false);
  ASSERT_TRUE(_UtilWritePrivateProfileString("Vesk", "YTDFullMonth", "Y", GetVXDataIniFileName()));
  DateInitMod();
  check(true);
}

TEST_F(DateCrit, IntersectionsStayRelativeWhereTheyCan) {
  const DateCritTag firstQuarter = Between("2024-01-01"_d, "2024-03-31"_d);
  const DateCritTag fromFebruary = Between("2024-02-01"_d, ""_d);
  const struct {
    DateCritTag a, b, both;
  } cases[] = {
      {{kThisMonth}, {kThisMonth}, {kThisMonth}},
      {{kThisYear}, {kLastWeek}, {kLastWeek}},
      {{kAllDates}, {kThroughToday}, {kThroughToday}},
      {{kAllDates}, firstQuarter, firstQuarter},
      {fromFebruary, {kNextYear}, {kNextYear}},
      {fromFebruary, firstQuarter, Between("2024-02-01"_d, "2024-03-31"_d)},
      {fromFebruary, {kThroughToday}, Between("2024-02-01"_d, "2024-08-15"_d)},
      {{kThisYear, kFiscalYear}, {kThisYear}, Between("2024-06-01"_d, "2024-12-31"_d)},
      {{kThisMonth}, firstQuarter, {}},
      {fromFebruary, {kThroughLastYear}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    for (const auto& [a, b] : {std::pair(test.a, test.b), std::pair(test.b, test.a)}) {
      DateCritTag result = Between(kUnchanged.first, kUnchanged.second);
      EXPECT_EQ(DateCritAnd(&result, &a, &b), test.both != DateCritTag{});
      EXPECT_EQ(result, test.both);
    }
  }

  DateCritTag inPlace{kThisYear, kFiscalYear};
  const DateCritTag throughToday{kThroughToday};
  EXPECT_TRUE(DateCritAnd(&inPlace, &inPlace, &throughToday));
  EXPECT_EQ(inPlace, (DateCritTag{kExplicitRange, kFiscalYear, "2024-06-01"_d, "2024-08-15"_d}));
}

TEST_F(DateCrit, ThePreviousPeriodIsOfTheSameKind) {
  preferences.SetFiscalYearStartMonth(3);
  const std::pair<Range, Range> cases[] = {
      {{"2023-01-01"_d, "2024-12-31"_d}, {"2021-01-01"_d, "2022-12-31"_d}},
      {{"2023-03-01"_d, "2024-02-29"_d}, {"2022-03-01"_d, "2023-02-28"_d}},
      {{"2024-03-01"_d, "2025-02-28"_d}, {"2023-03-01"_d, "2024-02-29"_d}},
      {{"2024-04-01"_d, "2024-06-30"_d}, {"2024-01-01"_d, "2024-03-31"_d}},
      {{"2024-03-01"_d, "2024-05-31"_d}, {"2023-12-01"_d, "2024-02-29"_d}},
      {{"2024-03-01"_d, "2024-03-31"_d}, {"2024-02-01"_d, "2024-02-29"_d}},
      {{"2024-03-16"_d, "2024-03-31"_d}, {"2024-03-01"_d, "2024-03-15"_d}},
      {{"2024-03-01"_d, "2024-04-15"_d}, {"2024-01-16"_d, "2024-02-29"_d}},
      {{"2024-03-10"_d, "2024-03-12"_d}, {"2024-03-07"_d, "2024-03-09"_d}},
      {{"1902-01-01"_d, "1903-12-31"_d}, {"1901-01-01"_d, "1901-12-31"_d}},
      {{"1901-01-01"_d, "1901-12-31"_d}, {"1901-01-01"_d, "1901-01-01"_d}},
  };
  for (auto [range, previous] : cases) {
    GenericPrevPeriod(&range.first, &range.second);
    EXPECT_EQ(range, previous);
  }
}

TEST_F(DateCrit, StreamsHoldLabelledLines) {
  const DateCritTag written{kThroughToday, kIncomeTaxYear, ""_d, "2024-03-05"_d};
  EXPECT_EQ(std::memcmp(&written, "\x19\x03\0\0\0\0\x05\x03\xE8\x07", sizeof written), 0);
  std::stringstream stream;
  stream << written;
  EXPECT_EQ(stream.str(),
            "DateMacro 25\nDateCalendarType 3\nLowDate \nMonth 0\nDay 0\nYear 0\nHighDate \nMonth 3\nDay "
            "5\nYear 2024\n");
  DateCritTag read = Between(kUnchanged.first, kUnchanged.second);
  EXPECT_TRUE(stream >> read);
  EXPECT_EQ(read, written);

  DateType32 date;
  std::istringstream twoDates("m 3 d 5 y 24 Month 7 Day x");
  EXPECT_FALSE(twoDates >> date >> date);
  EXPECT_EQ(date, "2024-07-05"_d);
}

}  // namespace
