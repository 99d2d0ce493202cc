#include "vxtools/values/date_crit.h"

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
