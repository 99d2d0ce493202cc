/*
 * Checks the multiple-precision integer functions against Number, which computes the expected
 * values independently. Apply and Change run one operation and fold its status into the returned
 * Number, so results and expected refusals are compared in the same way. ForEachPair feeds the
 * checks with every ordered pair of trial numbers. The fixture is WatchedHeap, so each test also
 * watches the blocks that the operations take and release.
 */
#include "base/results.h"
#include "integers/mp_modular.h"
#include "toolkit/oracle.h"

using namespace Toolkit;

namespace {

using Integers = WatchedHeap;

// What `operation(operands..., result)` leaves in its result, or minus its status.
template <class... Operands>
Number Apply(auto operation, const Operands&... operands) {
  // A failure comes back negative: Number(-265) stands for status 265. Magnitudes are not
  // negative, so the two cannot be confused.
  MP result;
  const int status = operation(MP(operands)..., result);
  return status == 0 ? Number(result) : Number(-status);
}

// The same for `operation(argument, x)`, which changes x.
Number Change(auto operation, const auto& argument, const Number& x) {
  MP changed(x);
  const int status = operation(argument, changed);
  return status == 0 ? Number(changed) : Number(-status);
}

void ForEachPair(const std::function<void(const Number&, const Number&)>& check) {
  for (const Number& a : TryingNumbers()) {
    for (const Number& b : TryingNumbers()) {
      check(a, b);
      // Checks inside the lambda only record failures. This assertion ends the loops at the first
      // failing pair and prints its operands.
      ASSERT_FALSE(testing::Test::HasFailure())
          << testing::PrintToString(a) << ", " << testing::PrintToString(b);
    }
  }
}

TEST_F(Integers, ConvertToAndFromOctets) {
  for (const Number& value : TryingNumbers()) {
    MP x;
    // The nine leading zero octets must not change the value or its bit length.
    ASSERT_EQ(MPFromOctets(Data(9) + value.Octets(), x), 0);
    EXPECT_EQ(Number(x), value);
    // A zero read from octets has bit length 1, while an MP that was never given a value has 0, as
    // the end of this test shows.
    EXPECT_EQ(MPBitLength(x), std::max(1, value.Bits()));

    const Data minimal = value.Octets(1);
    // The buffer starts full of FF, so the leading zeros expected from the fixed-length form must
    // really be written.
    Data out(minimal.size() + 3, 0xFF);
    uint32_t count;
    EXPECT_EQ(MPToOctets(x, std::span(out).first(minimal.size() - 1), count), 261);
    EXPECT_EQ(MPToOctets(x, out, count), 0);
    EXPECT_EQ(Slice(out, 0, count), minimal);
    EXPECT_EQ(MPToOctetsFixed(x, minimal.size() - 1, out), 268);
    EXPECT_EQ(MPToOctetsFixed(x, out.size() + 1, out), 268);
    EXPECT_EQ(MPToOctetsFixed(x, out.size(), out), 0);
    EXPECT_EQ(out, value.Octets(out.size()));
  }

  MP x(Number(1) << 32);
  Data out(8);
  uint32_t count;
  // 2^32 takes two words. Clearing the upper one by hand leaves a leading zero word within the
  // length, which the conversion refuses with 260.
  x.words[1] = 0;
  EXPECT_EQ(MPToOctets(x, out, count), 260);
  EXPECT_EQ(MPFromOctets({}, x), 258);
  EXPECT_EQ(MPBitLength(MP()), 0);
}

TEST_F(Integers, ArithmeticAgreesWithTheOracle) {
  ForEachPair([](const Number& a, const Number& b) {
    EXPECT_EQ(MPCompare(MP(a), MP(b)), (a > b) - (a < b));
    EXPECT_EQ(Apply(MPAdd, a, b), a + b);
    EXPECT_EQ(Change(MPAddInto, MP(b), a), a + b);
    EXPECT_EQ(Apply(MPSub, a, b), a < b ? Number(-265) : a - b);
    // The argument is what gets subtracted, so this computes a - b in place, just as MPSub does
    // into a separate result.
    EXPECT_EQ(Change(MPSubFrom, MP(b), a), a < b ? Number(-265) : a - b);
    EXPECT_EQ(Apply(MPMul, a, b), a * b);
    // The sum is zero only when both operands are, the one pair without a greatest common divisor.
    EXPECT_EQ(Apply(MPGcd, a, b), a + b == Number(0) ? Number(-266) : Gcd(a, b));

    for (const auto& [signA, signB] : {std::pair(1, 1), {1, -1}, {-1, 1}, {-1, -1}}) {
      MP magnitude;
      int sign;
      EXPECT_EQ(MPSignedSub(MP(a), signA, MP(b), signB, magnitude, sign), 0);
      EXPECT_EQ(Number(magnitude) * sign, a * signA - b * signB);
    }
  });
}

TEST_F(Integers, DivisionAgreesWithTheOracle) {
  ForEachPair([](const Number& a, const Number& b) {
    MP quotient, remainder;
    if (b == Number(0)) {
      EXPECT_EQ(MPDivide(MP(a), MP(b), quotient, remainder), 262);
      EXPECT_EQ(Apply(MPMod, a, b), Number(-263));
      return;
    }
    // The second dividend leaves no remainder and the third the largest one possible. With a = 3
    // and b = 5 they are 15, giving 3 remainder 0, and 19, giving 3 remainder 4.
    for (const Number& dividend : {a, a * b, a * b + b - 1}) {
      EXPECT_EQ(MPDivide(MP(dividend), MP(b), quotient, remainder), 0);
      EXPECT_EQ(Number(quotient), dividend / b);
      EXPECT_EQ(Number(remainder), dividend % b);
    }
  });
}

TEST_F(Integers, WordsAndShiftsAgreeWithTheOracle) {
  for (const Number& x : TryingNumbers()) {
    for (const Word w : {0u, 1u, 5u, kMaxWord}) {
      EXPECT_EQ(Change(MPAddWord, w, x), x + w);
      EXPECT_EQ(Change(MPSubWord, w, x), x < Number(w) ? Number(-265) : x - w);
      EXPECT_EQ(Change(MPShiftInWord, w, x), (x << 32) + w);
    }
    // The same counts serve as bits and as words, so 200 also shifts by 6400 bits. Those around 32
    // cross a word boundary.
    for (const int n : {0, 1, 2, 31, 32, 33, 64, 200}) {
      EXPECT_EQ(Change(MPShiftLeftBits, n, x), x << n);
      EXPECT_EQ(Change(MPShiftRightBits, n, x), x >> n);
      EXPECT_EQ(Change(MPShiftLeftWords, n, x), x << 32 * n);
      EXPECT_EQ(Change(MPShiftRightWords, n, x), x >> 32 * n);
      EXPECT_EQ(MPGetBit(n, MP(x)), (x >> n).IsOdd());
    }
  }
}

TEST_F(Integers, ModularArithmeticAgreesWithTheOracle) {
  ForEachPair([](const Number& a, const Number& b) {
    // b + 1 is never zero, so each modulus is valid, and it is 1 when b is 0.
    for (const Number& m : {Number(11), Number::AllOnes(96), b + 1}) {
      EXPECT_EQ(Apply(MPModAdd, a, b, m), Mod(a + b, m));
      EXPECT_EQ(Apply(MPModSub, a, b, m), Mod(a - b, m));
      EXPECT_EQ(Apply(MPModMul, a, b, m), Mod(a * b, m));
    }
  });
}

TEST_F(Integers, BothInversesAgreeWithTheOracle) {
  ForEachPair([](const Number& a, const Number& m) {
    const Number inverse = Apply(MPModInverse, a, m);
    if (m <= Number(1)) {
      EXPECT_EQ(inverse, Number(m.IsOdd() ? 0 : -263));
    } else if (Gcd(a, m) == Number(1) && (m.IsOdd() || a < m)) {
      EXPECT_EQ(inverse, Inverse(a, m));
    } else {
      EXPECT_EQ(inverse, Number(a < m ? -267 : -264));
    }
  });
}

TEST_F(Integers, MontgomeryFormAgreesWithTheOracle) {
  ForEachPair([](const Number& a, const Number& m) {
    const MP modulus(m);
    Word nPrime;
    EXPECT_EQ(MPMontSetup(modulus, nPrime), m.IsOdd() ? 0 : 263);
    if (!m.IsOdd()) return;
    // nPrime is the negated inverse of the modulus's low word, so their product wraps to -1. For a
    // low word of 3 it is 0x55555555, and the product is 0xFFFFFFFF.
    EXPECT_EQ(nPrime * modulus.words[0], kMaxWord);
    const auto inForm = [&](const Number& x) { return (x << 32 * modulus.length) % m; };
    EXPECT_EQ(Apply(MPToMont, a, m), a < m ? inForm(a) : Number(-264));

    MP out;
    EXPECT_EQ(MPMontSquare(MP(inForm(a)), modulus, nPrime, out), 0);
    EXPECT_EQ(Number(out), inForm(a * a));
    // One factor is in Montgomery form and the other is plain, so the reduction cancels the form
    // and leaves an ordinary product. `out` is both operand and result, which checks that the two
    // may overlap.
    EXPECT_EQ(MPMontMul(out, MP(m - 1), modulus, nPrime, out), 0);
    EXPECT_EQ(Number(out), a * a * (m - 1) % m);
    EXPECT_EQ(MPFromMont(MP(inForm(a)), modulus, nPrime, out), 0);
    EXPECT_EQ(Number(out), a % m);
  });
}

TEST_F(Integers, AShortageIsReportedAndLeavesNothingBehind) {
  const MP a(Number::Prime(90)), even(Number(1) << 100);
  MP grown(5);
  FailAllocation();
  EXPECT_EQ(MPGrowKeep(100, grown), 256);
  // A failed growth gives up the old words too, not just the request.
  EXPECT_EQ(grown.words, nullptr);
  ExpectSurvivesEveryShortage({256}, [&] {
    // A fresh result for each run keeps the number of requests the same.
    MP r;
    TOOLKIT_TRY(MPModInverse(a, even, r));
    return MPGcd(a, even, r);
  });
}

TEST_F(Integers, StatusesMapToMethodResults) {
  // Several integer statuses share one method result, while 1 and 10001 come through unchanged.
  const std::pair<int, int> cases[] = {{0, 0},   {1, 1},   {256, 16}, {257, 5},  {262, 5},
                                       {263, 7}, {264, 5}, {267, 5},  {268, 10}, {10001, 10001}};
  for (const auto& [status, result] : cases) EXPECT_EQ(MPStatusToToolkit(status), result);
}

}  // namespace
