/*
 * Pins down how amounts are read, stored, rounded, limited and compared, and that they come back
 * whole from a double and from the six-byte legacy form. Expected results are mostly given as the
 * text Describe makes, which shows number, percent sign and the empty or error state together. A
 * wrong state therefore fails a case even where the number is right.
 */
#include "vxbasekit/bal_type.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <random>

#include "support/amounts.h"

namespace {

using Support::Describe;
using Support::Money;
using Support::Qty;

TEST(Decimal64, ReadsTextAndRefusesWhatIsNoNumberOrDoesNotFit) {
  // One unit is 0.00001, so -12.5 becomes -1,250,000 units. Digits beyond the fifth round half
  // away from zero: 0.000005 gives 1, -0.0000049 gives 0.
  const std::pair<const char*, int64_t> numbers[] = {
      {"0", 0},        {"-12.5", -1'250'000}, {"+.25", 25'000},          {"7.", 700'000},
      {"0.000005", 1}, {"-0.0000049", 0},     {"-9.999995", -1'000'000}, {"92233720368547.75807", INT64_MAX}};
  for (const auto& [text, units] : numbers)
    EXPECT_EQ(VXDecimal64::FromText(text).value().GetUnits(), units) << text;

  // 92233720368547.758075 would round up to one unit more than INT64_MAX, so it is refused.
  for (const char* text :
       {"", ".", "-", "1.2.3", "1e5", " 1", "--1", "92233720368547.758075", "999999999999999.99999"}) {
    EXPECT_FALSE(VXDecimal64::FromText(text)) << text;
  }
}

TEST(BalType, IsStoredAsFlagsThenSignAndMagnitude) {
  using Bytes = std::array<uint8_t, 9>;
  EXPECT_EQ(std::bit_cast<Bytes>(BalType()), (Bytes{0x20}));
  EXPECT_EQ(std::bit_cast<Bytes>(BalType::Empty(kBalQuantity)), (Bytes{0x31}));
  // The percent is stored as its own number, not as a fraction: 1% is 100,000 units, 0x0186A0 with
  // the low byte first. The sign is the top bit of the last byte.
  EXPECT_EQ(std::bit_cast<Bytes>(Qty("-1%")), (Bytes{0x09, 0xA0, 0x86, 0x01, 0, 0, 0, 0, 0x80}));

  // The flags byte is that of BalType(), so the leftover magnitude and sign bit must not count.
  const auto stale = std::bit_cast<BalType>(Bytes{0x20, 1, 2, 3, 4, 5, 6, 7, 0x88});
  EXPECT_TRUE(stale.IsZero() && stale.IsPositive() && stale == BalType());
}

TEST(BalType, ResultsAreRoundedOnceAndCheckedAgainstTheLimits) {
  // Double2Bal without a kind gives money where cents suffice (0.30) and a quantity otherwise
  // (1.00500), unless that is past the quantity limit. A sum with a percent turns into a plain
  // number if five decimals hold it: 8% + 1 is 1.08000, but 9.9755% + 1 would need 1.099755 and
  // stays 109.97550%. BalScale must carry a product wider than 64 bits before it divides.
  const std::pair<BalType, const char*> cases[] = {
      {BalCreate(kBalMinus, 4294967295, 99), "-4294967295.99"},
      {BalCreate(kBalPlus, 4294967295, 100), "0.00 error"},
      {BalCreate(kBalPlus, UINT64_MAX, UINT64_MAX), "0.00 error"},
      {BalCreate(kBalMinus, 0, 0), "0.00"},
      {QntyCreate(kBalPlus, 16777215, 99999), "16777215.99999"},
      {QntyCreate(kBalPlus, 16777216, 0), "0.00000 error"},
      {Double2Bal(1.005, kBalMoney), "1.01"},
      {Double2Bal(-2.675, kBalMoney), "-2.68"},
      {Double2Bal(1.004999, kBalMoney), "1.00"},
      {Double2Bal(-1e-300, kBalMoney), "0.00"},
      {Double2Bal(1e300, kBalQuantity), "0.00000 error"},
      {Double2Bal(NAN), "0.00 error"},
      {Double2Bal(0.1 + 0.2), "0.30"},
      {Double2Bal(1.005), "1.00500"},
      {Double2Bal(16777216.00999), "16777216.01"},
      {Money(" 1,234.565-"), "-1234.57"},
      {BalType::String2Dollar("1.234,5", ','), "1234.50"},
      {Money(" "), "0.00 empty"},
      {Money("5%"), "0.00 error"},
      {BalAdd(Money("0.10"), Money("-0.10")), "0.00"},
      {BalAdd(Money("4294967295.99"), Money("0.01")), "0.00 error"},
      {BalAdd(Money(""), Qty("")), "0.00000 empty"},
      {BalAdd(Money(""), Money("2")), "2.00"},
      {BalAdd(BalType::Error(), Money("2")), "0.00 error"},
      {BalAdd(Qty("5%"), Qty("8%")), "13.00000%"},
      {BalAdd(Qty("8%"), Qty("1")), "1.08000"},
      {BalAdd(Qty("9.9755%"), Qty("1")), "109.97550%"},
      {BalSubtract(Qty("1.005"), Money("2")), "-0.99500"},
      {BalMultiply(Money("-10.10"), Qty("5%")), "-0.51"},
      {BalMultiply(Money("-0.01"), Qty("5%")), "0.00"},
      {BalMultiplyQnty(Money("10.10"), Qty("5%")), "0.50500"},
      {BalDivide(Money("2"), Qty("-3")), "-0.67"},
      {BalDivide(Qty("2"), Money("")), "0.00000 error"},
      {BalScale(Money("4294967295.99"), Money("4294967295.99"), Money("4294967295.99")), "4294967295.99"},
      {QtyScale(Money("100"), Qty("1"), Qty("108%")), "92.59259"},
      {Qnty2Bal(Qty("1.005")), "1.01"},
      {Bal2Qnty(Money("")), "0.00000 empty"},
      {Bal2Qnty(Money("16777216")), "0.00000 error"},
      {BalNegate(Money("0")), "0.00"},
      {BalAbs(Qty("-8%")), "8.00000%"},
  };
  for (const auto& [amount, expected] : cases) EXPECT_EQ(Describe(amount), expected);
}

TEST(BalType, AnUncheckedAmountMayPassTheLimitsButNotItsResults) {
  BalType huge;
  huge.SetFromDecimalWithoutLimitChecking(VXDecimal64::FromUnits(INT64_MAX), kBalQuantity);
  EXPECT_EQ(Describe(huge), "92233720368547.75807");
  EXPECT_TRUE(BalScale(huge, huge, huge).IsError());

  BalTypeLegacy_6Bytes legacy;
  legacy.SetFromBal(huge);
  huge.SetFromLegacy6Bytes(legacy);
  EXPECT_EQ(Describe(huge), "0.00000 error");
}

TEST(BalType, ComparesByWhatAmountsCountAs) {
  // A percent counts as a hundredth of its number.
  EXPECT_EQ(Qty("8%"), Money("0.08"));
  EXPECT_EQ(Bal2Double(Qty("8%")), 0.08);
  EXPECT_LT(Money("-2"), Qty("-1.99999"));
  EXPECT_EQ(BalPickyCompare(Money(""), Money("0"), true), 0);
  // With false, an empty amount ranks just below zero but above -0.01.
  EXPECT_EQ(BalPickyCompare(Money(""), Money("0"), false), -1);
  EXPECT_EQ(BalPickyCompare(Money(""), Money("-0.01"), false), 1);

  BalType zero;
  zero.SetNegative();
  EXPECT_FALSE(zero.IsPositive() || zero.IsNegative());
  EXPECT_EQ(zero, BalType());
  EXPECT_TRUE(BalAdd(zero, zero).IsPositive());
}

TEST(BalType, EveryAmountSurvivesADoubleAndTheLegacyForm) {
  std::vector<BalType> amounts = {
      Money("-4294967295.99"), Qty("16777215.99999"), Money(""), Qty(""), Qty("-7.5%"), BalType::Error()};
  std::mt19937_64 random(1);
  for (int i = 0; i < 20'000; ++i) {
    // The kind changes with every pass and the sign with every second one, so four passes cover
    // each pairing.
    const auto sign = static_cast<BalSign>(i / 2 % 2);
    // The shifts leave at most 32 bits for money and 24 for quantities, the largest whole parts
    // allowed.
    amounts.push_back(i % 2 ? BalCreate(sign, random() >> (32 + i % 31), random() % 100)
                            : QntyCreate(sign, random() >> (40 + i % 23), random() % 100'000));
    ASSERT_EQ(Double2Bal(Bal2Double(amounts.back()), amounts.back().GetKind()), amounts.back());
  }
  for (const BalType& amount : amounts) {
    BalTypeLegacy_6Bytes legacy;
    legacy.SetFromBal(amount);
    BalType read;
    read.SetFromLegacy6Bytes(legacy);
    // Compared as text, since == would take 8% and 0.08 for the same.
    ASSERT_EQ(Describe(read), Describe(amount));
  }
}

}  // namespace
