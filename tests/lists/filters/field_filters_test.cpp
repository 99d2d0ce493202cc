#include "vxtools/lists/filters/field_filters.h"

#include <cstring>

#include "filter_fixture.h"

namespace {

using FieldFilters = FilterTest;

// One letter for each value: y when the filter accepts it. The field stands at an odd address.
template <class Value>
std::string Answers(CFilter&& filter, std::initializer_list<Value> fields) {
  std::string answers;
  for (const Value& field : fields) {
    alignas(8) char record[1 + sizeof(Value)];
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
  const char* byOperator[] = {"--y----", "yyy----", "--yyyyy", "yyyyyyy",
                              "-------", "--yyy--", "yy-yyyy", "-------"};
  for (int op = 0; op < std::ssize(byOperator); ++op) {
    SCOPED_TRACE(op);
    EXPECT_EQ(Answers<char>(Make<CCharFilter, char>(10, 20, op), {-1, 9, 10, 15, 20, 21, 127}),
              byOperator[op]);
    EXPECT_EQ(Answers<int16_t>(Make<CShortFilter, int16_t>(10, 20, op), {-1, 9, 10, 15, 20, 21, 0x10A}),
              byOperator[op]);
    EXPECT_EQ(Answers(Make<CLongFilter>(10, 20, op), {-1, 9, 10, 15, 20, 21, 0x1000A}), byOperator[op]);
  }
  EXPECT_EQ(UnknownOperatorReports(), 2 * 3 * 7);
  EXPECT_STREQ(log.events.back().where.function, "CLongFilter::In");
}

TEST_F(FieldFilters, DurationsHaveStrictBoundsAndOnlyEqualityMindsEmpty) {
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
  const char* withoutSigns[] = {"-y--y--", "-yyyy--", "yy--yyy", "yyyyyyy",
                                "-yyyy--", "-y--yy-", "y-yy-yy", "-------"};
  for (int op = 0; op < std::ssize(withoutSigns); ++op) {
    EXPECT_EQ(Answers(Make<CBalTypeFilter>(Money("5"), Money("8"), op), amounts), withoutSigns[op]) << op;
  }
  EXPECT_EQ(Answers(Make<CBalTypeFilter>(Money("0"), Money("0"), kFilterAbove), amounts), "--yyyyy");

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
  EXPECT_EQ(within(NullDate(), day(2024, 12, 31)), "yyyy-");
  EXPECT_EQ(within(NullDate(), NullDate()), "y----");
}

TEST_F(FieldFilters, EachDiffersFromAllTheOthersAndEqualsItsTwin) {
  const auto makeAll = [] {
    std::vector<std::unique_ptr<CFilter>> all;
    const DateCritTag dates[] = {
        {}, {.kind = kToday}, {.calendarType = kFiscalYear}, {.from = LowDate()}, {.to = LowDate()}};
    for (const DateCritTag& crit : dates) all.emplace_back(new CDateFilter(kMainComponent, 1, &crit));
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
  const auto filters = makeAll(), twins = makeAll();
  for (size_t i = 0; i < filters.size(); ++i) {
    for (size_t j = 0; j < twins.size(); ++j) EXPECT_EQ(*filters[i] == *twins[j], i == j) << i << ", " << j;
  }
}

}  // namespace
