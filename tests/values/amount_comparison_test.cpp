/*
 * Pins how amounts are compared and how their stored bytes are reversed, in the present 8-byte
 * form and the legacy 6-byte one.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "support/amounts.h"
#include "vxtools/values/amount_keys.h"
#include "vxtools/values/check_amount.h"

namespace {

using Support::Money;
using Support::Qty;

// In these rows mode 0 passes equal sizes only, 1 and 4 also smaller ones, 2 also larger ones, and
// 3 and 5 pass throughout. Signs are ignored, so -5 equals 5, unless one side is zero: -5 against
// 0 counts as smaller.
TEST(CheckAmount, ComparesSizesOrWithZeroSigns) {
  // For each mode from 0 to 5, whether the amount passes.
  const std::array<const char*, 3> cases[] = {{"-5", "5", "111111"}, {"4", "-5", "010111"},
                                              {"-6", "5", "001101"}, {"-5", "0", "010111"},
                                              {"0", "0", "111111"},  {"5", "", "001101"}};
  for (const auto& [amount, reference, expected] : cases) {
    std::string passes;
    for (int16_t mode = 0; mode <= 5; ++mode)
      passes += CheckAmount(Money(amount), mode, Qty(reference)) ? '1' : '0';
    EXPECT_EQ(passes, expected) << amount << " against " << reference;
  }
}

// Eight bytes are reversed as one run, but the legacy six as a run of four and a run of two. Bytes
// 0 and 15 show that nothing outside is touched, and the odd offsets that no alignment is needed.
TEST(AmountKeys, FlipInsideARecord) {
  std::array<uint8_t, 16> record = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  BalFlipPtr(reinterpret_cast<BalType*>(&record[0]));
  BalFlipPtrLegacy6Bytes(reinterpret_cast<BalTypeLegacy_6Bytes*>(&record[9]));
  EXPECT_EQ(record, (std::array<uint8_t, 16>{0, 8, 7, 6, 5, 4, 3, 2, 1, 12, 11, 10, 9, 14, 13, 15}));
}

TEST(AmountKeys, OrderByValueInBothForms) {
  // Must stay strictly ascending, since the position in the array supplies the expected result:
  // -1, 0 or 1 from comparing the addresses.
  const BalType ascending[] = {Money("-300"), Qty("-0.00001"), Money(""),
                               Qty("8%"),     Qty("2.56"),     Money("50000000")};
  for (const BalType& a : ascending) {
    for (const BalType& b : ascending) {
      BalTypeLegacy_6Bytes legacyA, legacyB;
      legacyA.SetFromBal(a);
      legacyB.SetFromBal(b);
      EXPECT_EQ(BalComparePtr(&a, &b), (&a > &b) - (&a < &b));
      EXPECT_EQ(BalComparePtrLegacy6Bytes(&legacyA, &legacyB), (&a > &b) - (&a < &b));
    }
  }
}

}  // namespace
