#include "vxtools/app/rounder_tester.h"

#include <span>
#include <string>

#include "vxbasekit/bal_type.h"
#include "vxbasekit/ops.h"
#include "vxtools/values/bal_type_rounder.h"
#include "vxtools/values/money_text.h"

using namespace VxEnumerations;

namespace {

struct TestAmount {
  BalSign sign;
  uint32_t whole;
  uint32_t fraction;
  BalKind kind;

  constexpr TestAmount operator-() const { return {kBalMinus, whole, fraction, kind}; }

  BalType Create() const {
    return kind == kBalMoney ? BalCreate(sign, whole, fraction) : QntyCreate(sign, whole, fraction);
  }
};

constexpr TestAmount Money(uint32_t whole, uint32_t cents = 0) { return {kBalPlus, whole, cents, kBalMoney}; }

// The fraction is in hundred-thousandths.
constexpr TestAmount Qty(uint32_t whole, uint32_t fraction = 0) {
  return {kBalPlus, whole, fraction, kBalQuantity};
}

constexpr uint32_t kTopMoney = UINT32_MAX;
constexpr uint32_t kTopQty = GetLimit(BaltypeLimits::kMaxQuantityWhole);

struct RoundingCase {
  RoundingMethodType method;
  TestAmount roundTo, offset, original, expected;
};

constexpr RoundingCase kRoundingCases[] = {
    {ROUND_UP, Money(1), Money(0), Money(1, 5), Money(2)},
    {ROUND_UP, Money(1), -Money(0, 5), Money(1, 5), Money(1, 95)},
    {ROUND_UP, Money(1), Money(0, 23), Money(1, 5), Money(2, 23)},
    {ROUND_UP, Money(1), -Money(0, 2), -Money(1, 50), -Money(1, 98)},
    {ROUND_UP, Money(1), Money(0, 2), -Money(1, 50), -Money(2, 2)},
    {ROUND_NEAREST, Money(1), Money(0), Money(1, 50), Money(2)},
    {ROUND_NEAREST, Money(1), Money(0), Money(1, 49), Money(1)},
    {ROUND_NEAREST, Money(1), Money(0), -Money(1, 50), -Money(2)},
    {ROUND_NEAREST, Money(1), Money(0), -Money(1, 49), -Money(1)},
    {ROUND_NEAREST, Money(1), Money(0), Qty(1, 50001), Money(2)},
    {ROUND_NEAREST, Money(1), Money(0), Qty(1, 49999), Money(1)},
    {ROUND_DOWN, Money(1), Money(0), Money(1, 95), Money(1)},
    {ROUND_DOWN, Money(1), -Money(0, 19), Money(1, 95), Money(0, 81)},
    {ROUND_DOWN, Money(1), -Money(0, 89), Money(0, 95), -Money(0, 89)},
    {ROUND_DOWN, Money(1), -Qty(0, 11111), Money(100, 95), Qty(99, 88889)},
    {ROUND_UP, Money(1), -Qty(0, 22222), Money(100, 25), Qty(100, 77778)},
    {ROUND_UP, Money(0, 1), -Qty(0), Qty(500000, 24444), Money(500000, 25)},
    {ROUND_NEAREST, Money(0, 1), -Qty(0), Qty(500000, 24444), Money(500000, 24)},
    {ROUND_NEAREST, Money(0, 1), -Qty(0), Qty(500000, 24644), Money(500000, 25)},
    {ROUND_DOWN, Money(0, 1), -Qty(0), Qty(500000, 24999), Money(500000, 24)},
    {ROUND_UP, Qty(0, 25000), Qty(0), Money(2, 3), Money(2, 25)},
    {ROUND_UP, Qty(0, 25000), Qty(0), Money(2, 26), Money(2, 50)},
    {ROUND_UP, Qty(0, 25000), -Qty(0, 2000), Money(2, 55), Money(2, 73)},
    {ROUND_NEAREST, Money(0, 25), -Money(0, 2), Money(2, 55), Money(2, 48)},
    {ROUND_NEAREST, Money(0, 25), -Money(0, 18), Money(9, 70), Money(9, 57)},
    {ROUND_NEAREST, Money(1), Money(0), Money(kTopMoney - 1, 75), Money(kTopMoney)},
    {ROUND_NEAREST, Qty(1), Qty(0), Qty(kTopQty - 1, 75123), Money(kTopQty)},
    {ROUND_UP, Qty(kTopQty, 99999), Qty(kTopQty, 99999), Qty(kTopQty, 99999), Money(33554432)},
    {ROUND_UP, Qty(kTopQty, 99999), Qty(0, 1000), Qty(kTopQty, 1000), Money(16777216, 1)},
};

// A rounding that overflows gives the original back.
constexpr RoundingCase kOverflowCases[] = {
    {ROUND_UP, Money(kTopMoney, 99), Money(kTopMoney, 99), Money(kTopMoney, 99), Money(kTopMoney, 99)},
    {ROUND_UP, Money(kTopMoney, 99), Money(0, 1), Money(kTopMoney, 1), Money(kTopMoney, 1)},
    {ROUND_UP, Qty(kTopQty, 99999), Money(kTopMoney, 75), Qty(11184810, 11111), Qty(11184810, 11111)},
};

static_assert(std::size(kRoundingCases) == 29);

// Indexed by their values.
constexpr const char* kMethodNames[] = {"ROUND_NONE", "ROUND_UP", "ROUND_NEAREST", "ROUND_DOWN"};
constexpr const char* kSignNames[] = {"ROUND_PLUS_OFFSET", "ROUND_MINUS_OFFSET"};

// Logs the checks of one group that do not hold.
class Checks {
 public:
  template <typename... Args>
  bool Expect(bool holds, const char* format, Args... args) {
    if (!holds) VX_LOG(format, args...);
    m_passed = m_passed && holds;
    return holds;
  }

  bool Passed() const { return m_passed; }

 private:
  bool m_passed = true;
};

std::string Text(const BalType& amount) {
  char text[kMoneyTextSize];
  return Money2Str(text, amount, 0);
}

bool TestSetters() {
  Checks checks;
  BalTypeRounder rounder;
  for (const RoundingMethodType method : {ROUND_NONE, ROUND_UP, ROUND_NEAREST, ROUND_DOWN}) {
    rounder.SetRoundingMethod(method);
    checks.Expect(rounder.GetRoundingMethod() == method,
                  "Called SetRoundingMethod with %s (%d), got back %d from GetRoundingMethod.",
                  kMethodNames[method], static_cast<int>(method),
                  static_cast<int>(rounder.GetRoundingMethod()));
    checks.Expect(rounder.IsRounding() == (method != ROUND_NONE),
                  "IsRounding returned %s after Rounding Method set to %s.",
                  rounder.IsRounding() ? "TRUE" : "FALSE", kMethodNames[method]);
  }
  for (const OffsetSignType sign : {ROUND_PLUS_OFFSET, ROUND_MINUS_OFFSET}) {
    rounder.SetOffsetSign(sign);
    checks.Expect(rounder.GetOffsetSign() == sign,
                  "Called SetOffsetSign with %s (%d), got back %d from GetOffsetSign.", kSignNames[sign],
                  static_cast<int>(sign), static_cast<int>(rounder.GetOffsetSign()));
  }
  return checks.Passed();
}

BalType MagnitudeWithoutFlags(BalType amount) {
  const BalParts parts = amount.Decompose();
  amount.Compose(parts.whole, parts.fraction, parts.kind);
  return amount;
}

bool TestCases(std::span<const RoundingCase> cases, bool overflowing) {
  Checks checks;
  BalTypeRounder rounder;
  for (int row = 0; row < std::ssize(cases); ++row) {
    const RoundingCase& test = cases[row];
    rounder.Init(test.method, test.roundTo.Create(), test.offset.Create());
    const BalType original = test.original.Create();
    const BalType expected = test.expected.Create();
    const BalType rounded =
        overflowing ? MagnitudeWithoutFlags(rounder.Round(original)) : rounder.Round(original);

    const auto expectOfAmounts = [&](bool holds, const char* format) {
      return checks.Expect(holds, format, row, Text(original).c_str(), Text(rounded).c_str(),
                           Text(expected).c_str());
    };
    if (!expectOfAmounts(rounded == expected, "%d) Original: %s \tRounded: %s \tExpected: %s")) continue;
    expectOfAmounts(!rounded.IsError(), "%d) Error bit was set: Original: %s \tRounded: %s \tExpected: %s");
    checks.Expect(rounded.GetKind() == expected.GetKind(),
                  overflowing ? "%d) Kinds don't match: Rounded: %d\tExpected: %d"
                              : "%d) Kinds don't match: \tRounded: %d \tExpected: %d",
                  row, int{rounded.IsQuantity()}, int{expected.IsQuantity()});
  }
  return checks.Passed();
}

}  // namespace

bool RounderTester::RunTest() {
  return TestSetters() && TestCases(kRoundingCases, false) && TestCases(kOverflowCases, true);
}
