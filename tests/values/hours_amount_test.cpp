/*
 * Converts lengths of time to amounts of hours and back, and checks how hours from a double or a
 * text are rounded. The rounding follows the shared preferences for format and unit, so a test
 * sets them before it converts.
 */
#include "vxtools/values/hours_amount.h"

#include <cmath>

#include "values/date_support.h"

namespace {

using HoursAmount = DateTest;

constexpr int kMinutes = 0, kDecimal = 1;  // The preferred format.

TEST_F(HoursAmount, EverySecondSurvivesAsAnAmountOfHours) {
  for (int32_t seconds = -4000; seconds <= 4000; ++seconds) {
    // One second is 0.00028 hours at five decimals; that is 1.008 seconds, near enough to find 1
    // again.
    ASSERT_EQ(BalType2TimeType(TimeType2BalType(TimeType(seconds))), TimeType(seconds));
  }
  EXPECT_EQ(TimeType2BalType(TimeType()).GetFlags(), 0x31);
  EXPECT_EQ(BalType2TimeType(BalType::Empty()), TimeType());
}

TEST_F(HoursAmount, HoursAreRoundedAsTheUserBillsThem) {
  // With minutes preferred, hours go to whole minutes before the unit: 1.245 hours is 74.7
  // minutes, so 75, or 2.5 half hours, which round up to 1.5. In decimal it is 2.49 half hours, so
  // 1.
  const struct {
    double hours;
    int format;
    TimeUnitType unit;
    double billed;
  } cases[] = {
      {1.26, kDecimal, kTimeUnitNone, 1.26},     {1.000005, kDecimal, kTimeUnitNone, 1.00001},
      {1.26, kMinutes, kTimeUnitNone, 1.26667},  {-1.995, kMinutes, kTimeUnitNone, -2},
      {1.25, kDecimal, kTimeUnitTenthHour, 1.3}, {1.26, kMinutes, kTimeUnitQuarterHour, 1.25},
      {1.245, kDecimal, kTimeUnitHalfHour, 1},   {1.245, kMinutes, kTimeUnitHalfHour, 1.5},
      {-1.5, kDecimal, kTimeUnitHour, -2},
  };
  for (const auto& [hours, format, unit, billed] : cases) {
    preferences.SetTimeFormatA(format);
    preferences.SetTimeUnit(unit);
    const BalType amount = Double2Bal_TimeType(hours);
    EXPECT_TRUE(amount.IsQuantity());
    EXPECT_EQ(Bal2Double(amount), billed) << hours;
  }
  // The last case left whole hours in force, so 16777215.6 rounds to 16777216, one more than a
  // quantity holds.
  for (double tooMany : {16777215.6, -16777216.0, std::nan("")}) {
    EXPECT_EQ(Double2Bal_TimeType(tooMany).GetFlags(), 0x25) << tooMany;
  }
}

TEST_F(HoursAmount, ATextMayBeAPercent) {
  VXGetSystemMetrics().decimalSeparator = ',';
  EXPECT_EQ(String2Qnty_TimeType("1,26"), QntyCreate(kBalPlus, 1, 26667));
  const BalType percent = String2Qnty_TimeType("1,5%");
  EXPECT_TRUE(percent.IsPercent());
  EXPECT_EQ(percent, QntyCreate(kBalPlus, 1, 50000, true));
}

}  // namespace
