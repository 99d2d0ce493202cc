/*
 * Checks the date types and the calendar functions, partly with tables of rows at the edges and
 * partly with sweeps against std::chrono. Day numbers count from 0 on 1901-01-01, and the calendar
 * ends with 9999-12-31. Steps that would leave it stop at an end or leave the date alone,
 * depending on the function. The zero date is a value of its own, lower than any real date. Some
 * results also depend on today's date or on the start months of the fiscal and tax years, which
 * the tests set through the fixture.
 */
#include "vxtools/values/calendar.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "values/date_support.h"
#include "vxtools/values/business_days.h"
#include "vxtools/values/fiscal_calendar.h"

namespace {

using Calendar = DateTest;

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

// Works on a copy, so a step that changes its argument in place can be used in a comparison.
DateType32 After(void (*step)(DateType32*), DateType32 date) {
  step(&date);
  return date;
}

// In memory the day comes first, then the month, then the year with its low byte first: 0x07E8 is
// 2024. Read as one number, the year is on top, so comparing the numbers orders the dates. The tax
// form counts years from 1900: 2024 gives 124.
TEST_F(Calendar, DatesAreStoredAsDayMonthYear) {
  const DateType32 leapDay = CreateDate(29, 2, 2024);
  EXPECT_EQ(std::memcmp(&leapDay, "\x1D\x02\xE8\x07", 4), 0);
  EXPECT_EQ(LowDate().Get(), 0x076D0101u);
  EXPECT_EQ(HighDate().Get(), 0x270F0C1Fu);
  EXPECT_LT(TheNullDate(), LowDate());
  EXPECT_EQ(DateCompare(leapDay, "2024-03-01"_d), -1);
  EXPECT_EQ("2024-03-05"_d.AsTaxDate(), 1240305u);
}

TEST_F(Calendar, YearsAreWidenedOrClamped) {
  // A year of one or two digits is put into a century; from 100 on it is only clamped, so 100
  // becomes 1901 and not 2000.
  const auto stored = [](int year) { return CreateDate(15, 3, static_cast<int16_t>(year)).GetYear(); };
  const std::pair<int, int> years[] = {{0, 2000},   {24, 2024},   {55, 2055},   {56, 1956},    {99, 1999},
                                       {100, 1901}, {1900, 1901}, {9999, 9999}, {12000, 9999}, {-3, 0}};
  for (const auto& [given, expected] : years) EXPECT_EQ(stored(given), expected) << given;
  EXPECT_TRUE(CreateDate(0, 0, 0).IsZero());

  // The century chosen moves with today's date: 56 was 1956 above and is 2056 as seen from 2027.
  SetToday("2027-01-01"_d);
  EXPECT_EQ(stored(56), 2056);
  SetToday("2080-01-01"_d);
  EXPECT_EQ(stored(99), 2099);

  // Here small numbers count from 1900, unlike above: 100 stands for 2000 and 128 for 2028, both
  // leap years, and 0 for 1900, which is not.
  EXPECT_TRUE(IsLeapYear(100) && IsLeapYear(128) && IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(0) || IsLeapYear(1900));
}

// Valid asks whether the fields fit together, legal also whether the year lies within the
// calendar: 1900-06-01 is valid but not legal. Normalising brings each field to its nearest
// possible value, except that month and day both zero give the zero date.
TEST_F(Calendar, ImpossibleDatesAreRecognisedAndNormalised) {
  const struct {
    DateType32 date;
    bool valid, legal;
    DateType32 normalised;
  } cases[] = {
      {""_d, true, false, ""_d},
      {"2023-00-00"_d, false, false, ""_d},
      {"2024-02-29"_d, true, true, "2024-02-29"_d},
      {"2023-02-29"_d, false, false, "2023-02-28"_d},
      {"1900-06-01"_d, true, false, "1901-06-01"_d},
      {"1800-13-05"_d, false, false, "1901-12-05"_d},
      {"2024-00-05"_d, false, false, "2024-01-05"_d},
      {"12000-04-00"_d, false, false, "9999-04-01"_d},
  };
  for (auto [date, valid, legal, normalised] : cases) {
    SCOPED_TRACE(testing::PrintToString(date));
    EXPECT_EQ(date.ValidDate(), valid);
    EXPECT_EQ(LegalDate(date, false), legal);
    // With true as second argument the zero date is accepted too, and nothing else changes.
    EXPECT_EQ(LegalDate(date, true), legal || date.IsZero());
    date.Normalize();
    EXPECT_EQ(date, normalised);
  }
}

// The old form packs 7 bits of year since 1900, 4 of month and 5 of day into a word. 0xF865 is
// year 124, month 3, day 5. Seven bits reach 127, hence 2027 as the last year, to which 2030 is
// cut.
TEST_F(Calendar, OldDatesHold1901To2027) {
  const auto fromWord = [](uint16_t word) {
    DateType16 old;
    old.Set(word);
    DateType32 date;
    return date = old;
  };
  EXPECT_EQ(fromWord(0xF865), "2024-03-05"_d);
  EXPECT_EQ(fromWord(0), ""_d);
  // Year 0, month 2, day 31: the conversion raises the year to 1901 and then shortens the day to
  // that February's last.
  EXPECT_EQ(fromWord(0x005F), "1901-02-28"_d);
  EXPECT_EQ("2024-03-05"_d.AsOldDateShortFormat(), 0xF865);
  EXPECT_EQ(NullDate().AsOldDateShortFormat(), 0);
  EXPECT_EQ(fromWord("2030-06-15"_d.AsOldDateShortFormat()), "2027-06-15"_d);

  DateType16 old;
  // The order is month, day, year. ValidDate of the old form looks at each field alone, so 31
  // February passes, while year 0 does not.
  old.Set(2, 31, 124);
  EXPECT_EQ(old.AsTaxDate(), 1240231u);
  EXPECT_TRUE(old.ValidDate());
  old.SetYear(1900);
  EXPECT_EQ(old.GetYear(), 0);
  EXPECT_FALSE(old.ValidDate());
  old.Set(12, 31, 5000);
  EXPECT_EQ(old.AsULong(), 0xFF9Fu);
  EXPECT_TRUE(old.IsHigh());
  old.Set(1, 1, 1500);
  EXPECT_EQ(old.AsULong(), 0x0221u);
}

TEST_F(Calendar, EveryDayAgreesWithChrono) {
  using namespace std::chrono;
  // Starts as the zero date, from which IncDate goes to 1901-01-01, so the first pass needs no
  // case of its own; only the step back is left out there.
  DateType32 stepped;
  int32_t number = 0;
  for (int y = kLowYear; y <= kHighYear; ++y) {
    int dayOfYear = 0;
    for (int m = 1; m <= 12; ++m) {
      const sys_days first = year{y} / m / 1;
      ASSERT_EQ((first - sys_days{1901y / 1 / 1}).count(), number);
      const int firstWeekday = weekday{first}.c_encoding();
      const int length = unsigned{(year{y} / m / last).day()};
      for (int d = 1; d <= length; ++d, ++number) {
        const DateType32 date = DateType32::FromFields(y, m, d);
        // One assertion per day, so a failure names the date but not the comparison. The increment
        // of dayOfYear is reached only if the comparisons before it hold, which does no harm as a
        // failure ends the test.
        const bool agrees = Date2JDate(date) == number && JDate2Date(number) == date &&
                            DayOfWeek(date) == (firstWeekday + d - 1) % 7 &&
                            FirstDayOfMonth(date) == firstWeekday && DayOfYear(date) == ++dayOfYear &&
                            After(IncDate, stepped) == date &&
                            (number == 0 || After(DecDate, date) == stepped);
        ASSERT_TRUE(agrees) << testing::PrintToString(date);
        stepped = date;
      }
    }
  }
}

// A day number counts the day field as it stands, and the year up to the highest that can be stored.
TEST_F(Calendar, DayNumbersOfFieldsBeyondTheCalendar) {
  using namespace std::chrono;
  // Day 0 is the day before the first, so 2024-03-00 is 29 February, and 2023-02-40 runs 12 days
  // into March.
  const auto daysTo = [](year_month_day date) { return (sys_days{date} - sys_days{1901y / 1 / 1}).count(); };
  EXPECT_EQ(Date2JDate(DateType32::FromFields(2024, 3, 0)), daysTo(2024y / 2 / 29));
  EXPECT_EQ(Date2JDate(DateType32::FromFields(2023, 2, 40)), daysTo(2023y / 3 / 12));
  EXPECT_EQ(Date2JDate(DateType32::FromFields(2000, 1, 255)), daysTo(2000y / 1 / 1) + 254);
  EXPECT_EQ(Date2JDate(DateType32::FromFields(12'000, 2, 29)), daysTo(year{12'000} / 2 / 29));
  EXPECT_EQ(Date2JDate(DateType32::FromFields(32'767, 12, 31)), daysTo(year{32'767} / 12 / 31));
  // Beyond chrono's last year the distance is given as a number: 32,768 years are 81 periods of
  // 400 (11,833,857 days) and 368 years more (134,409 days).
  EXPECT_EQ(Date2JDate(DateType32::FromFields(65'535, 12, 31)), daysTo(year{32'767} / 12 / 31) + 11'968'266);
}

// Every field byte that a date can hold, in years around the calendar's ends, the leap rules' turns and the
// top of what can be stored, against std::chrono. Past 32767, which chrono cannot name, the calendar repeats
// itself every 400 years, which hold 146,097 days. The conversions are also constant expressions at the ends.
TEST_F(Calendar, DayNumbersOfEveryFieldAgreeWithChrono) {
  using namespace std::chrono;
  const auto daysBeforeMonth = [](int y, int m) -> int64_t {
    // Takes whole periods off until the year is at most 32,000: for 65,535 there are 84, leaving
    // 31,935, which falls in the same place of the leap year cycle.
    const int periods = y > 32'000 ? 1 + (y - 32'000) / 400 : 0;
    const sys_days first = year{y - 400 * periods} / m / 1;
    return (first - sys_days{1901y / 1 / 1}).count() + int64_t{periods} * 146'097;
  };
  for (const int y :
       {0, 1, 1900, 1901, 1903, 1904, 2000, 2024, 2100, 2400, 9999, 10'000, 32'767, 32'768, 65'535}) {
    for (int m = 0; m <= 255; ++m) {
      for (int d = 0; d <= 255; ++d) {
        // Month 0 and years before 1901 count as day 0 whatever the day field holds. Months above
        // 12 count as December. Day 0 of January 1901 gives -1.
        const int64_t expected = m == 0 || y < kLowYear ? 0 : daysBeforeMonth(y, std::min(m, 12)) + d - 1;
        ASSERT_EQ(Date2JDate(DateType32::FromFields(y, m, d)), expected) << y << "-" << m << "-" << d;
      }
    }
  }

  // The day number of 9999-12-31; one more is already outside.
  constexpr int32_t kHighDay = 2'958'098;
  for (const int32_t outside : {kLeast, -1'000'000, -1}) EXPECT_EQ(JDate2Date(outside), LowDate()) << outside;
  for (const int32_t outside : {kHighDay + 1, 10'000'000, kMost}) EXPECT_EQ(JDate2Date(outside), HighDate());
  static_assert(Date2JDate(HighDate()) == kHighDay && JDate2Date(kHighDay) == HighDate());
  static_assert(JDate2Date(kLeast) == LowDate() && JDate2Date(kMost) == HighDate());
  static_assert(JDate2Date(Date2JDate(DateType32::FromFields(2024, 2, 29))) ==
                DateType32::FromFields(2024, 2, 29));
}

// The largest and smallest int32_t would overflow if simply added to a day number, and kLeast
// cannot even be negated for the subtraction. The results have to stop at the calendar's ends all
// the same.
TEST_F(Calendar, DayArithmeticStopsAtTheEnds) {
  EXPECT_EQ(JDate2Date(-5), LowDate());
  EXPECT_EQ(DateAdd("2024-03-05"_d, kMost), HighDate());
  EXPECT_EQ(DateSub("2024-03-05"_d, kLeast), HighDate());
  // The zero date counts as day 0 when days are added, so one more gives 2 January, whereas
  // IncDate takes it to the 1st.
  EXPECT_EQ(DateAdd(NullDate(), 1), "1901-01-02"_d);
  EXPECT_EQ(After(IncDate, HighDate()), HighDate());
  EXPECT_EQ(After(DecDate, LowDate()), LowDate());
  EXPECT_EQ(After(DecDate, NullDate()), NullDate());
  EXPECT_EQ(Date2JDate("2024-255-05"_d), Date2JDate("2024-12-05"_d));
  EXPECT_EQ(NextMonth(HighDate()), HighDate());
  EXPECT_EQ(PrevMonth(LowDate()), LowDate());
  // 1901 began on a Tuesday, so the Sunday before the 3rd lies in 1900 and the first date stands
  // in for it.
  EXPECT_EQ(GetSundayBeforeDate("1901-01-03"_d), LowDate());
  EXPECT_EQ(LastDateOfMonth(-4), "1901-01-31"_d);
}

// Each kind is a pair of functions: date to period number, and number to the period's first or
// last day. They must undo each other, and the day after one period must open the next, leaving
// neither gap nor overlap.
TEST_F(Calendar, NumberedPeriodsTileTheCalendar) {
  preferences.SetFiscalYearStartMonth(8);
  preferences.SetIncomeTaxYearStartMonth(12);
  const struct {
    int32_t (*numberOf)(DateType32);
    DateType32 (*edgeOf)(int32_t, bool);
    int32_t number;
    DateType32 first, last;
  } kinds[] = {
      {DateToWeek, WeekToDate, 1, "1901-01-06"_d, "1901-01-12"_d},
      {DateToHalfMonth, HalfMonthToDate, 3, "1901-02-16"_d, "1901-02-28"_d},
      {DateToMonth, MonthToDate, 37, "1904-02-01"_d, "1904-02-29"_d},
      {DateToQuarter, QuarterToDate, 5, "1901-04-01"_d, "1901-06-30"_d},
      {DateToFiscalQuarter, FiscalQuarterToDate, 497, "2024-11-01"_d, "2025-01-31"_d},
      {DateToIncomeTaxQuarter, IncomeTaxQuarterToDate, 499, "2025-09-01"_d, "2025-11-30"_d},
  };
  for (const auto& [numberOf, edgeOf, number, first, last] : kinds) {
    SCOPED_TRACE(number);
    EXPECT_EQ(edgeOf(number, false), first);
    EXPECT_EQ(edgeOf(number, true), last);
    for (int32_t n = number; n < number + 200; ++n) {
      ASSERT_EQ(numberOf(edgeOf(n, false)), n);
      ASSERT_EQ(numberOf(edgeOf(n, true)), n);
      ASSERT_EQ(DateAdd(edgeOf(n, true), 1), edgeOf(n + 1, false));
    }
    EXPECT_EQ(numberOf(NullDate()), 0);
    for (bool end : {false, true}) {
      EXPECT_EQ(edgeOf(-1, end), LowDate());
      EXPECT_EQ(edgeOf(kLeast, end), LowDate());
      EXPECT_EQ(edgeOf(kMost, end), HighDate());
    }
  }
  // Quarter 5 is the second of 1901, so 3 still lies before the calendar.
  EXPECT_EQ(QuarterToDate(3, true), LowDate());
}

// A year belongs to its latest start month on or before the date: 30 June 2024 is in the year
// begun in July 2023. A year that would run past 9999 is cut off there. An unknown type counts as
// the calendar year, and the zero date as the year 2000.
TEST_F(Calendar, YearsBeginInThePreferredMonth) {
  preferences.SetFiscalYearStartMonth(7);
  preferences.SetIncomeTaxYearStartMonth(3);
  const struct {
    DateType32 date;
    CalendarTypeTag type;
    DateType32 first, last;
  } cases[] = {
      {"2024-06-30"_d, kFiscalYear, "2023-07-01"_d, "2024-06-30"_d},
      {"2024-07-01"_d, kFiscalYear, "2024-07-01"_d, "2025-06-30"_d},
      {"2024-02-10"_d, kIncomeTaxYear, "2023-03-01"_d, "2024-02-29"_d},
      {"2024-02-10"_d, CalendarTypeTag{2}, "2024-01-01"_d, "2024-12-31"_d},
      {"9999-08-01"_d, kFiscalYear, "9999-07-01"_d, "9999-12-31"_d},
      {"9999-02-01"_d, kFiscalYear, "9998-07-01"_d, "9999-06-30"_d},
      {""_d, kCalendarYear, "2000-01-01"_d, "2000-12-31"_d},
  };
  for (const auto& [date, type, first, last] : cases) {
    EXPECT_EQ(BeginningOfYear(date, type), first);
    EXPECT_EQ(EndOfYear(date, type), last);
  }
  EXPECT_EQ(After(FirstDateOfCalYear, "2024-05-10"_d), "2024-01-01"_d);
  EXPECT_EQ(After(FirstDateOfFisYear, "2024-05-10"_d), "2023-07-01"_d);
  EXPECT_EQ(After(FirstDateOfIncomeTaxYear, "2024-05-10"_d), "2024-03-01"_d);
  // Unlike BeginningOfYear, the stepping form leaves the zero date alone.
  EXPECT_EQ(After(FirstDateOfFisYear, ""_d), ""_d);

  // The table behind both conversions is empty until SetFiscArray fills it, so they answer 0
  // before that, as they do later for months outside 1 to 12.
  EXPECT_EQ(CalToFiscal(7), 0);
  SetFiscArray(7);
  EXPECT_EQ(CalToFiscal(7), 1);
  EXPECT_EQ(CalToFiscal(6), 12);
  EXPECT_EQ(FiscalToCal(7), 1);
  for (int month : {-1, 0, 13, 25}) EXPECT_EQ(CalToFiscal(month) + FiscalToCal(month), 0);
}

// The names differ in how they treat a month's last day: SameDayNextMonth takes 28 February to 31
// March, SameDueDayNextMonth to the 28th. At the calendar's ends some steps leave the date alone
// and others go to its first day.
TEST_F(Calendar, SameDaySteps) {
  const auto firstOfNextMonth = [](DateType32* date) { date->SetToFirstOfNextMonth(); };
  const struct {
    void (*step)(DateType32*);
    DateType32 from, to;
  } cases[] = {
      {SameDayNextMonth, "2023-02-28"_d, "2023-03-31"_d},
      {SameDayNextMonth, "2024-01-30"_d, "2024-02-29"_d},
      {SameDayNextMonth, "9999-12-05"_d, "9999-12-05"_d},
      {SameDayNextMonth, ""_d, ""_d},
      {SameDayPrevMonth, "2024-04-30"_d, "2024-03-31"_d},
      {SameDayPrevMonth, "1901-01-20"_d, "1901-01-20"_d},
      {SameDueDayNextMonth, "2023-02-28"_d, "2023-03-28"_d},
      {SameDueDayNextMonth, "2023-12-31"_d, "2024-01-31"_d},
      {SameDueDayPrevMonth, "2024-04-30"_d, "2024-03-30"_d},
      {SameDueDayPrevMonth, "1901-01-20"_d, "1901-01-20"_d},
      {SameDayLastMonth, "2024-04-30"_d, "2024-03-30"_d},
      {SameDayLastMonth, "1901-01-20"_d, "1901-01-01"_d},
      {SameDayNextQuarter, "2023-11-30"_d, "2024-02-29"_d},
      {SameDayNextQuarter, "9999-10-05"_d, "9999-10-05"_d},
      {SameDayLastQtr, "2024-02-29"_d, "2023-11-29"_d},
      {SameDayLastQtr, "1901-03-20"_d, "1901-01-01"_d},
      {SameDayNextHalfYear, "2024-08-31"_d, "2025-02-28"_d},
      {SameDayNextHalfYear, "9999-07-05"_d, "9999-07-05"_d},
      {SameDayNextYear, "2023-02-28"_d, "2024-02-28"_d},
      {SameDayNextYear, "9999-01-05"_d, "9999-01-05"_d},
      {SameDayLastYear, "2025-02-28"_d, "2024-02-29"_d},
      {SameDayLastYear, "2024-02-28"_d, "2023-02-28"_d},
      {SameDayLastYear, "1901-06-30"_d, "1901-01-31"_d},
      {SameDayLastYear, "1901-06-29"_d, "1901-01-01"_d},
      {firstOfNextMonth, "2024-12-05"_d, "2025-01-01"_d},
      {firstOfNextMonth, "9999-12-05"_d, "9999-12-05"_d},
  };
  for (const auto& test : cases) EXPECT_EQ(After(test.step, test.from), test.to) << "row " << &test - cases;
}

// The month steps against the civil calendar, near both ends of it and around leap years.
TEST_F(Calendar, MonthStepsAgreeWithChrono) {
  using namespace std::chrono;
  // What a step answers when its target month lies outside the calendar.
  enum Limit { kUnchanged, kFirstDay, kMonthEndOrFirstDay };
  const struct {
    void (*step)(DateType32*);
    int months;
    bool keepsMonthEnd;
    Limit limit;
  } steps[] = {
      {SameDayNextMonth, 1, true, kUnchanged},     {SameDayPrevMonth, -1, true, kUnchanged},
      {SameDueDayNextMonth, 1, false, kUnchanged}, {SameDueDayPrevMonth, -1, false, kUnchanged},
      {SameDayLastMonth, -1, false, kFirstDay},    {SameDayNextQuarter, 3, false, kUnchanged},
      {SameDayLastQtr, -3, false, kFirstDay},      {SameDayNextHalfYear, 6, false, kUnchanged},
      {SameDayNextYear, 12, false, kUnchanged},    {SameDayLastYear, -12, true, kMonthEndOrFirstDay},
  };
  const auto expected = [](const auto& step, year_month_day from) {
    // Adding months to a year_month carries into the year and involves no day, so the day can be
    // fitted afterwards.
    const year_month target = from.year() / from.month() + months{step.months};
    const bool isMonthEnd = from.day() == (from.year() / from.month() / last).day();
    const DateType32 date =
        DateType32::FromFields(int{from.year()}, unsigned{from.month()}, unsigned{from.day()});
    if (target.year() < year{kLowYear} || target.year() > year{kHighYear}) {
      switch (step.limit) {
        case kUnchanged: return date;
        case kFirstDay: return LowDate();
        case kMonthEndOrFirstDay: return isMonthEnd ? "1901-01-31"_d : LowDate();
      }
    }
    const day lastDay = (target / last).day();
    // From 28 February 2023 one month on, this gives 31 if month ends are kept and otherwise 28;
    // from 31 January both give 28.
    const day shown = step.keepsMonthEnd && isMonthEnd ? lastDay : std::min(from.day(), lastDay);
    return DateType32::FromFields(int{target.year()}, unsigned{target.month()}, unsigned{shown});
  };
  // Three years from each start. They cover both ends of the calendar, the leap years 2000 and
  // 2024, and 2100, which is none.
  for (int firstYear : {1901, 1999, 2023, 2099, 9997}) {
    for (sys_days day = year{firstYear} / 1 / 1; day < sys_days{year{firstYear + 3} / 1 / 1};
         day += days{1}) {
      const year_month_day from{day};
      const DateType32 date =
          DateType32::FromFields(int{from.year()}, unsigned{from.month()}, unsigned{from.day()});
      for (const auto& step : steps) {
        ASSERT_EQ(After(step.step, date), expected(step, from))
            << testing::PrintToString(date) << " row " << &step - steps;
      }
    }
  }
}

TEST_F(Calendar, BanksCloseOnTheirHolidays) {
  // Must not be asked for 9999, as IncDate stays on the last date and the loop would not end.
  const auto closedWeekdays = [](int year) {
    std::string days;
    for (DateType32 date = DateType32::FromFields(year, 1, 1); date.GetYear() == year; IncDate(&date)) {
      const bool weekend = DayOfWeek(date) == kSaturday || DayOfWeek(date) == kSunday;
      // The two are equal for a weekday that is closed and also for a weekend day that is open, so
      // either kind of mistake shows in the list.
      if (weekend == DateIsBusinessDay(date)) days += fmt::format(" {}/{}", date.GetMonth(), date.GetDay());
    }
    return days;
  };
  // A holiday on a Sunday moves to Monday, as New Year's Day of 2017 to 1/2. One on a Saturday
  // does not move: Christmas 2021 and New Year's Day 2022 are missing from their lists.
  EXPECT_EQ(closedWeekdays(2017), " 1/2 1/16 2/20 5/29 7/4 9/4 10/9 11/23 12/25");
  EXPECT_EQ(closedWeekdays(2018), " 1/1 1/15 2/19 5/28 7/4 9/3 10/8 11/12 11/22 12/25");
  EXPECT_EQ(closedWeekdays(2021), " 1/1 1/18 2/15 5/31 7/5 9/6 10/11 11/11 11/25");
  EXPECT_EQ(closedWeekdays(2022), " 1/17 2/21 5/30 7/4 9/5 10/10 11/11 11/24 12/26");

  // 23 December 2022 is a Friday and Christmas a Sunday kept on Monday, so the next business day
  // is Tuesday the 27th.
  EXPECT_EQ(NextBusinessDay("2022-12-23"_d), "2022-12-27"_d);
  EXPECT_EQ(PrevBusinessDay("2022-12-27"_d), "2022-12-23"_d);
  // The search stops at the first date, even though New Year's Day is a holiday.
  EXPECT_EQ(PrevBusinessDay("1901-01-02"_d), LowDate());
  EXPECT_EQ(PrevBusinessDay(NullDate()), LowDate());
  EXPECT_EQ(NextBusinessDay(HighDate()), HighDate());
}

// Both ends count. Starting on each day of one week tries every weekday as the first, and the
// running count grows with the last. Holidays are not left out: 1 January 2024, a Monday, counts
// as a work day.
TEST_F(Calendar, WorkDaysAreCountedAsByHand) {
  for (DateType32 first = "2024-01-01"_d; first <= "2024-01-07"_d; IncDate(&first)) {
    int count = 0;
    for (DateType32 last = first; last < "2024-02-01"_d; IncDate(&last)) {
      count += DayOfWeek(last) != kSaturday && DayOfWeek(last) != kSunday;
      ASSERT_EQ(NumWorkDaysIncluded(first, last), count);
    }
  }
}

}  // namespace
