/*
 * Puts single fields before the filters that compare values and checks which ones they accept. The
 * small tests hold one string of answers per operator, whose place in the array is the operator's
 * number; the last test runs numbers, durations and amounts over whole grids against a model of
 * the rules. Operators that a filter does not know leave reports in the fixture's log. These are
 * counted over the log as a whole, so a test that counts in stages has to clear it between them.
 */
#include "vxtools/lists/filters/field_filters.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "filter_fixture.h"

namespace {

using FieldFilters = FilterTest;

// One letter for each value: y when the filter accepts it. The field stands at an odd address.
template <class Value>
std::string Answers(CFilter&& filter, std::initializer_list<Value> fields) {
  std::string answers;
  for (const Value& field : fields) {
    alignas(8) char record[1 + sizeof(Value)];
    // Copied by memcpy, since storing through a pointer of the wrong alignment would be undefined.
    std::memcpy(record + 1, &field, sizeof field);
    answers += filter.In(record + 1) ? 'y' : '-';
  }
  return answers;
}

template <class Filter, class Value>
Filter Make(Value first, Value second, int op) {
  return Filter(kMainComponent, kFieldBalance, first, second, static_cast<char>(op));
}

TEST_F(FieldFilters, NumbersAreSignedAndTheirBoundsInclusive) {
  // By place: 0 is equal to 10, 1 at most, 2 at least, 3 anything, 5 from 10 to 20 and 6 unequal;
  // 4 and 7 are unknown and refuse.
  const char* byOperator[] = {"--y----", "yyy----", "--yyyyy", "yyyyyyy",
                              "-------", "--yyy--", "yy-yyyy", "-------"};
  for (int op = 0; op < std::ssize(byOperator); ++op) {
    SCOPED_TRACE(op);
    EXPECT_EQ(Answers<char>(Make<CCharFilter, char>(10, 20, op), {-1, 9, 10, 15, 20, 21, 127}),
              byOperator[op]);
    // 0x10A ends in the byte 0x0A, which is 10, and 0x1000A below has 10 in its low 16 bits, so a
    // filter that read too few bytes would take them for the first value.
    EXPECT_EQ(Answers<int16_t>(Make<CShortFilter, int16_t>(10, 20, op), {-1, 9, 10, 15, 20, 21, 0x10A}),
              byOperator[op]);
    EXPECT_EQ(Answers(Make<CLongFilter>(10, 20, op), {-1, 9, 10, 15, 20, 21, 0x1000A}), byOperator[op]);
  }
  // Two unknown operators, three filters and seven values give 42.
  EXPECT_EQ(UnknownOperatorReports(), 2 * 3 * 7);
  EXPECT_STREQ(log.events.back().where.function, "CLongFilter::In");
}

TEST_F(FieldFilters, DurationsHaveStrictBoundsAndOnlyEqualityMindsEmpty) {
  // The empty duration counts as 0 seconds when the range is 0 to 60, but it is not equal to 0.
  // Operators 1 and 2 leave out the bound itself, while 5 takes in both ends.
  const char* byOperator[] = {"--y--", "y----", "---yy", "yyyyy", "-----", "-yyy-", "yy-yy"};
  for (int op = 0; op < std::ssize(byOperator); ++op) {
    EXPECT_EQ(Answers(Make<CTimeTypeFilter>(TimeType(0), TimeType(60), op),
                      {TimeType(-1), TimeType(), TimeType(0), TimeType(60), TimeType(61)}),
              byOperator[op])
        << op;
  }
  EXPECT_EQ(UnknownOperatorReports(), 5);
}

TEST_F(FieldFilters, AmountsAreComparedWithoutOrWithTheirSigns) {
  const auto amounts = {Money("-9"), Money("-5"), Money("0"),   Money("4.99"),
                        Money("5"),  Money("8"),  Money("8.01")};
  // Operators 1 and 4 give the same answers. Operator 5 wants a size from 5 to 8, so -5 passes and
  // -9 does not.
  const char* withoutSigns[] = {"-y--y--", "-yyyy--", "yy--yyy", "yyyyyyy",
                                "-yyyy--", "-y--yy-", "y-yy-yy", "-------"};
  for (int op = 0; op < std::ssize(withoutSigns); ++op) {
    EXPECT_EQ(Answers(Make<CBalTypeFilter>(Money("5"), Money("8"), op), amounts), withoutSigns[op]) << op;
  }
  // By size alone, everything would be at least zero; here the sign decides, and -9 and -5 are
  // refused.
  EXPECT_EQ(Answers(Make<CBalTypeFilter>(Money("0"), Money("0"), kFilterAbove), amounts), "--yyyyy");

  // This filter numbers its operators differently: 1 is equal, 2 below, 3 at most, 4 above and 5
  // at least. 0 accepts anything, and so does the unknown 6, though with a report, where the
  // filter above refuses.
  const char* withSigns[] = {"yyyyyyy", "----y--", "yyyy---", "yyyyy--", "-----yy", "----yyy", "yyyyyyy"};
  for (char op = 0; op < std::ssize(withSigns); ++op) {
    EXPECT_EQ(Answers(CAltBalTypeFilter(kMainComponent, kFieldBalance, Money("5"), op), amounts),
              withSigns[+op])
        << +op;
  }
  EXPECT_EQ(UnknownOperatorReports(), 2 * 7);
}

TEST_F(FieldFilters, FirstAmountTakesTheKindOfEachFieldAndKeepsIt) {
  const auto equalTo = [](BalType amount) { return Make<CBalTypeFilter>(amount, BalType(), kFilterEqual); };
  // The filter's 8 serves as 8 % for the second field and as plain 8 for the next, so 0.08 fails
  // even straight after 8 % has passed.
  EXPECT_EQ(Answers(equalTo(Money("8")), {Qty("8"), Qty("8%"), Qty("0.08"), Money("8")}), "yy-y");

  // Money has rounded it for good.
  const auto fields = {Qty("1.234"), Money("1.23"), Qty("1.234"), Qty("1.23")};
  EXPECT_EQ(Answers(equalTo(Qty("1.234")), fields), "yy-y");
  EXPECT_EQ(Answers(CAltBalTypeFilter(kMainComponent, 0, Qty("1.234"), CAltBalTypeFilter::kEqual), fields),
            "yy-y");

  // The second stays 10, which is 1000 %.
  EXPECT_EQ(Answers(Make<CBalTypeFilter>(Money("5"), Money("10"), kFilterBetween), {Qty("4%"), Qty("50%")}),
            "-y");
}

TEST_F(FieldFilters, DatesGoByTheBoundsAsTheyStand) {
  const auto day = DateType32::FromFields;
  const auto within = [&](DateType32 from, DateType32 to) {
    const DateCritTag crit = {.kind = kToday, .from = from, .to = to};
    return Answers(CDateFilter(kMainComponent, kFieldSince, &crit),
                   {NullDate(), day(2023, 12, 31), day(2024, 1, 1), day(2024, 12, 31), day(2025, 1, 1)});
  };
  EXPECT_EQ(within(day(2024, 1, 1), day(2024, 12, 31)), "--yy-");
  // A null date behaves as if it came before any day: with a null start it passes, and with both
  // ends null only it does.
  EXPECT_EQ(within(NullDate(), day(2024, 12, 31)), "yyyy-");
  EXPECT_EQ(within(NullDate(), NullDate()), "y----");
}

TEST_F(FieldFilters, EachDiffersFromAllTheOthersAndEqualsItsTwin) {
  const auto makeAll = [] {
    std::vector<std::unique_ptr<CFilter>> all;
    const DateCritTag dates[] = {
        {}, {.kind = kToday}, {.calendarType = kFiscalYear}, {.from = LowDate()}, {.to = LowDate()}};
    for (const DateCritTag& crit : dates) all.emplace_back(new CDateFilter(kMainComponent, 1, &crit));
    // The same arguments come under different classes, and then one argument changes at a time. A
    // duration of 0 and an empty one must count as different, and so must second amounts of 1 and
    // -1, although operator 0 does not use the second when it compares.
    for (CFilter* filter : std::initializer_list<CFilter*>{
             new CFilter(kMainComponent, 1), new CLongFilter(kMainComponent, 1, 0, 0, 0),
             new CLongFilter(kCustomFieldComponent, 1, 0, 0, 0), new CLongFilter(kMainComponent, 2, 0, 0, 0),
             new CLongFilter(kMainComponent, 1, 1, 0, 0), new CLongFilter(kMainComponent, 1, 0, 1, 0),
             new CLongFilter(kMainComponent, 1, 0, 0, 1), new CShortFilter(kMainComponent, 1, 0, 0, 0),
             new CCharFilter(kMainComponent, 1, 0, 0, 0),
             new CTimeTypeFilter(kMainComponent, 1, TimeType(0), TimeType(0), 0),
             new CTimeTypeFilter(kMainComponent, 1, TimeType(0), TimeType(), 0),
             new CBalTypeFilter(kMainComponent, 1, Money("1"), Money("1"), 0),
             new CBalTypeFilter(kMainComponent, 1, Money("1"), Money("-1"), 0),
             new CAltBalTypeFilter(kMainComponent, 1, Money("1"), 0),
             new CAltBalTypeFilter(kMainComponent, 1, Money("1"), 1),
             new CAltBalTypeFilter(kMainComponent, 1, Money("2"), 0)}) {
      all.emplace_back(filter);
    }
    return all;
  };
  // Two separate sets, so equality cannot rest on addresses; each pair is also asked in both
  // directions.
  const auto filters = makeAll(), twins = makeAll();
  for (size_t i = 0; i < filters.size(); ++i) {
    for (size_t j = 0; j < twins.size(); ++j) EXPECT_EQ(*filters[i] == *twins[j], i == j) << i << ", " << j;
  }
}

// Every operator from -1 to 8 over every pair of values and every field of a small grid, against the rules
// written out once more here.
TEST_F(FieldFilters, EveryOperatorOverAGridOfValuesAndFields) {
  // No value stands for an operator without a rule: the filter must then refuse and report once.
  const auto integers = [](int op, int64_t field, int64_t first, int64_t second) -> std::optional<bool> {
    switch (op) {
      case 0: return field == first;
      case 1: return field <= first;
      case 2: return field >= first;
      case 3: return true;
      case 5: return first <= field && field <= second;
      case 6: return field != first;
      default: return std::nullopt;
    }
  };
  const auto check = [&](auto make, auto values) {
    using Value = typename decltype(values)::value_type;
    int expectedReports = 0;
    for (int op = -1; op <= 8; ++op) {
      for (const Value first : values) {
        for (const Value second : values) {
          auto filter = make(first, second, static_cast<char>(op));
          for (Value field : values) {
            const std::optional<bool> expected = integers(op, field, first, second);
            expectedReports += !expected;
            EXPECT_EQ(filter.In(&field), expected.value_or(false))
                << op << ": " << +field << " against " << +first << ", " << +second;
          }
        }
      }
    }
    EXPECT_EQ(UnknownOperatorReports(), expectedReports);
    // Emptied so that the next kind of number starts its count from 0.
    log.events.clear();
  };
  check([](char a, char b, char op) { return CCharFilter(kMainComponent, 1, a, b, op); },
        std::vector<char>{-128, -1, 0, 1, 2, 127});
  check([](int16_t a, int16_t b, char op) { return CShortFilter(kMainComponent, 1, a, b, op); },
        std::vector<int16_t>{-32768, -256, -1, 0, 1, 255, 256, 32767});
  // The extremes would overflow in a comparison by subtraction.
  check([](int32_t a, int32_t b, char op) { return CLongFilter(kMainComponent, 1, a, b, op); },
        std::vector<int32_t>{INT32_MIN, -65536, -1, 0, 1, 65536, INT32_MAX});

  // Durations: the empty mark counts only for equality.
  std::vector<TimeType> durations;
  for (const int32_t seconds : {INT32_MIN, -60, 0, 59, 60, INT32_MAX}) {
    durations.emplace_back(seconds);
    // 0 and 60 go in twice, with and without the empty mark, so that equal seconds can meet with
    // unequal marks.
    if (seconds != 0 && seconds != 60) continue;
    TimeType empty;
    empty._SetTime(static_cast<uint32_t>(seconds));
    durations.push_back(empty);
  }
  int reports = 0;
  for (int op = -1; op <= 8; ++op) {
    for (const TimeType first : durations) {
      for (const TimeType second : durations) {
        CTimeTypeFilter filter(kMainComponent, 1, first, second, static_cast<char>(op));
        for (TimeType field : durations) {
          const int32_t s = field.GetSeconds();
          const bool same = s == first.GetSeconds() && field.IsEmpty() == first.IsEmpty();
          std::optional<bool> expected;
          switch (op) {
            case 0: expected = same; break;
            case 1: expected = s < first.GetSeconds(); break;
            case 2: expected = s > first.GetSeconds(); break;
            case 3: expected = true; break;
            case 5: expected = first.GetSeconds() <= s && s <= second.GetSeconds(); break;
            case 6: expected = !same; break;
          }
          reports += !expected;
          EXPECT_EQ(filter.In(&field), expected.value_or(false))
              << op << ": " << s << " against " << first.GetSeconds();
        }
      }
    }
  }
  EXPECT_EQ(UnknownOperatorReports(), reports);
  log.events.clear();

  // Amounts in cents: the first filter without signs (and by the sign alone against zero), the second with.
  const int64_t cents[] = {-501, -500, -1, 0, 1, 499, 500, 800};
  const auto money = [](int64_t c) {
    // The sign is written apart, since -1 / 100 is 0 and would lose it: -1 gives -0.01 and -501
    // gives -5.01.
    return Money(fmt::format("{}{}.{:02}", c < 0 ? "-" : "", std::abs(c) / 100, std::abs(c) % 100));
  };
  // Mode 0 asks for the same size, 1 for at most and 2 for at least. Against 0 the sign decides:
  // -1 is at most 0, although its size is larger.
  const auto amountTest = [](int mode, int64_t field, int64_t reference) {
    switch (mode) {
      case 0: return std::abs(field) == std::abs(reference);
      case 1: return reference == 0 ? field <= 0 : std::abs(field) <= std::abs(reference);
      default: return reference == 0 ? field >= 0 : std::abs(field) >= std::abs(reference);
    }
  };
  reports = 0;
  for (int op = -1; op <= 8; ++op) {
    for (const int64_t first : cents) {
      for (const int64_t second : cents) {
        CBalTypeFilter unsigned_(kMainComponent, 1, money(first), money(second), static_cast<char>(op));
        CAltBalTypeFilter signed_(kMainComponent, 1, money(first), static_cast<char>(op));
        for (const int64_t field : cents) {
          std::optional<bool> withoutSigns, withSigns;
          switch (op) {
            case 0:
              withoutSigns = amountTest(0, field, first);
              withSigns = true;
              break;
            case 1:
              withoutSigns = amountTest(1, field, first);
              withSigns = field == first;
              break;
            case 2:
              withoutSigns = amountTest(2, field, first);
              withSigns = field < first;
              break;
            case 3:
              withoutSigns = true;
              withSigns = field <= first;
              break;
            case 4:
              withoutSigns = amountTest(1, field, first);
              withSigns = field > first;
              break;
            case 5:
              // Each end follows the zero rule by itself. From 1 to 0, the field -1 passes: its
              // size reaches 1 and it is not above 0. From 0 to 500 it fails, being below 0.
              withoutSigns = amountTest(2, field, first) && amountTest(1, field, second);
              withSigns = field >= first;
              break;
            // The signed filter has no rule for 6, so this operator adds one report per field,
            // while -1, 7 and 8 add two.
            case 6: withoutSigns = !amountTest(0, field, first); break;
          }
          reports += !withoutSigns + !withSigns;
          BalType amount = money(field);
          EXPECT_EQ(unsigned_.In(&amount), withoutSigns.value_or(false))
              << op << ": " << field << " against " << first << ", " << second;
          EXPECT_EQ(signed_.In(&amount), withSigns.value_or(true))
              << op << ": " << field << " against " << first;
        }
      }
    }
  }
  EXPECT_EQ(UnknownOperatorReports(), reports);
}

}  // namespace
