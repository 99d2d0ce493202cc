/*
 * Tests the rounding rule on its three kinds of input: an amount, an amount's value and a double.
 * A sweep in whole cents covers the ordinary cases, and a table the offsets, percentages and
 * overflow. The last tests deal with refused settings, which can leave a rule partly changed or
 * without a usable step.
 */
#include "vxtools/values/bal_type_rounder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/amounts.h"

namespace {

using namespace VxEnumerations;
using Support::Describe;
using Support::Money;
using Support::Qty;

BalTypeRounder Rule(RoundingMethodType method, const char* roundTo, const char* offset = "0") {
  return {method, Qty(roundTo), Qty(offset)};
}

// The amounts are negative, so "down" means towards zero: the size is rounded and the sign kept.
// Halves go up in size: 25 cents to a step of 10 lies between 20 and 30, and 5 < 5 is false, so 30
// is expected.
TEST(BalTypeRounder, AllThreeFormsAgreeWithCountingInCents) {
  for (const int step : {1, 5, 7, 10, 25, 100}) {
    for (int cents = 0; cents < 1200; ++cents) {
      const int below = cents - cents % step;
      const int above = below == cents ? cents : below + step;
      const std::pair<RoundingMethodType, int> results[] = {
          {ROUND_DOWN, below},
          {ROUND_UP, above},
          {ROUND_NEAREST, cents - below < above - cents ? below : above}};
      for (const auto& [method, result] : results) {
        const BalTypeRounder rule(method, BalCreate(kBalPlus, 0, step), BalType());
        const BalType amount = BalCreate(kBalMinus, 0, cents);
        const BalType expected = BalCreate(kBalMinus, 0, result);
        ASSERT_EQ(rule.Round(amount), expected) << cents << " to " << step;
        ASSERT_EQ(rule.Round(amount.GetValue()), expected);
        // Most of these products are not exact in binary. Rounding up must not take that tiny
        // excess for a real one, or 0.07 would become 0.08.
        ASSERT_EQ(rule.Round(cents * -0.01), expected);
      }
    }
  }
}

TEST(BalTypeRounder, HandlesOffsetsKindsAndOverflow) {
  // The offset is added to the rounded size: 4.2 goes up to 5, less 0.01 is 4.99. ROUND_NONE
  // ignores the offset, while the unknown method 9 skips the rounding but adds it: 1.23 + 5 =
  // 6.23. Rounding 4294967295.01 up would need 2^32, which does not fit, so the amount comes back
  // as it was, marked as an error.
  const std::pair<BalType, const char*> cases[] = {
      {Rule(ROUND_UP, "1", "-0.01").Round(-4.2), "-4.99"},
      {Rule(ROUND_UP, "0.01").Round(0.070000000001), "0.08"},
      {Rule(ROUND_UP, "0.01").Round(1e-30), "0.01"},
      {Rule(ROUND_NEAREST, "0.00001").Round(0.000005), "0.00001"},
      {Rule(ROUND_NEAREST, "0.00001").Round(0.0000049999), "0.00"},
      {Rule(ROUND_UP, "0.05").Round(Qty("8%")), "0.10"},
      {Rule(ROUND_NONE, "1", "5").Round(Qty("1.234")), "1.23400"},
      {Rule(ROUND_NONE, "1", "5").Round(Qty("1.235").GetValue()), "1.24"},
      {Rule(ROUND_UP, "0.005").Round(Qty("1.001").GetValue()), "1.01"},
      {Rule(static_cast<RoundingMethodType>(9), "1", "5").Round(1.23), "6.23"},
      {Rule(ROUND_UP, "1").Round(Money("4294967295.01")), "4294967295.01 error"},
      {Rule(ROUND_UP, "1").Round(Money("-4294967295.01").GetValue()), "-4294967295.01 error"},
      {Rule(ROUND_UP, "1").Round(INFINITY), "0.00 error"},
      {Rule(ROUND_UP, "1", "5").Round(BalType::Error()), "0.00 error"},
  };
  for (const auto& [amount, expected] : cases) EXPECT_EQ(Describe(amount), expected);
}

// Init takes its arguments in turn and stops at the first it refuses. A bad step still leaves the
// new method in place beside the old step of 0.01; a bad offset leaves method and step. The
// constructor instead falls back to ROUND_NONE.
TEST(BalTypeRounder, InitKeepsWhatCameBeforeARefusal) {
  BalTypeRounder rule;
  for (const char* roundTo : {"", "0", "-1", "1%"})
    EXPECT_EQ(rule.Init(ROUND_UP, Qty(roundTo), Qty("5")), E_INVALIDARG);
  EXPECT_EQ(rule, Rule(ROUND_UP, "0.01"));
  EXPECT_EQ(rule.Init(ROUND_DOWN, Qty("2"), Qty("5%")), E_INVALIDARG);
  EXPECT_EQ(rule, Rule(ROUND_DOWN, "2"));
  EXPECT_EQ(Rule(ROUND_UP, "2", "5%"), Rule(ROUND_NONE, "2"));
}

// The refused step turned rounding off; setting the method turns it on again with no step to round
// to. All three forms then give the amount unrounded, marked as an error.
TEST(BalTypeRounder, ARuleWithoutAStepAnswersTheAmountInError) {
  BalTypeRounder rule = Rule(ROUND_UP, "0");
  EXPECT_FALSE(rule.IsRounding());
  rule.SetRoundingMethod(ROUND_UP);
  for (const BalType& result :
       {rule.Round(1.25), rule.Round(Money("1.25")), rule.Round(Money("1.25").GetValue())}) {
    EXPECT_EQ(Describe(result), "1.25 error");
  }
}

}  // namespace
