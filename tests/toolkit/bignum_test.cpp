/*
 * Compares the signed big number functions with Number, which serves as the oracle. Inputs come
 * from TryingNumbers, are given signs, and go through Big into the function under test, whose
 * result is read back and compared. Several calls use an operand as the result too, because the
 * functions must allow that. The last tests turn to who owns the words and to the Montgomery
 * context.
 */
#include "toolkit/signed_numbers.h"

using namespace Toolkit;

namespace {

using BigNums = WatchedHeap;

// Every trying number with every other; the signs go round.
void ForEachSignedPair(const std::function<void(const Number&, const Number&)>& check) {
  for (const int signA : {1, -1}) {
    int signB = signA;
    for (const Number& a : TryingNumbers()) {
      for (const Number& b : TryingNumbers()) {
        // The sign of b flips at every step and starts opposite in the second round, so each pair
        // is tried twice, the second time with both signs reversed.
        check(a * signA, b * (signB = -signB));
        // Stops at the first bad pair; the message gives the magnitudes without their signs.
        ASSERT_FALSE(testing::Test::HasFailure())
            << testing::PrintToString(a) << ", " << testing::PrintToString(b);
      }
    }
  }
}

TEST_F(BigNums, SignedSumsAgreeWithTheOracle) {
  ForEachSignedPair([](const Number& a, const Number& b) {
    Big r, x(a), y(b);
    EXPECT_TRUE(BigNumAdd(r, x, y));
    EXPECT_EQ(r.Value(), a + b);
    EXPECT_TRUE(BigNumSub(y, x, y));
    EXPECT_EQ(y.Value(), a - b);
  });
}

TEST_F(BigNums, SignedDivisionAgreesWithTheOracle) {
  Scratch scratch;
  ForEachSignedPair([&](const Number& a, const Number& d) {
    // Division by zero must return false and leave both results alone, so 8 and 9 have to survive
    // it.
    Big quotient(8), remainder(9);
    const bool divides = d != Number(0);
    EXPECT_EQ(BigNumDivide(&quotient, &remainder, Big(a), Big(d), scratch), divides);
    EXPECT_EQ(quotient.Value(), divides ? a / d : Number(8));
    EXPECT_EQ(remainder.Value(), divides ? a % d : Number(9));
    if (!divides) return;
    // One below a multiple of d, where a positive product leaves the largest remainder: 2 * 5 - 1
    // = 9 leaves 4.
    Big x(a * d - 1);
    EXPECT_TRUE(BigNumMod(x, x, Big(d), scratch));
    EXPECT_EQ(x.Value(), (a * d - 1) % d);
  });
}

TEST_F(BigNums, WordsBitsAndShiftsAgreeWithTheOracle) {
  for (const Number& magnitude : TryingNumbers()) {
    for (const int sign : {1, -1}) {
      const Number value = magnitude * sign;
      Big x(value), r;
      EXPECT_EQ(BigNumBitLength(x), value.Bits());
      for (const Word w : {0u, 1u, 3u, kMaxWord}) {
        EXPECT_TRUE(BigNumAddWord(x, w));
        EXPECT_EQ(x.Value(), value + w);
        EXPECT_TRUE(BigNumSubWord(x, w));
        EXPECT_EQ(x.Value(), value);
      }
      for (const int n : {0, 1, 31, 32, 100}) {
        EXPECT_TRUE(n == 1 ? BigNumShiftLeft1(r, x) : BigNumShiftLeft(r, x, n));
        EXPECT_EQ(r.Value(), (magnitude << n) * sign);
        EXPECT_TRUE(n == 1 ? BigNumShiftRight1(r, x) : BigNumShiftRight(r, x, n));
        // Right shifts work on the magnitude and keep the sign, so -5 shifted by one is -2, not
        // -3.
        EXPECT_EQ(r.Value(), (magnitude >> n) * sign);
      }
      EXPECT_TRUE(BigNumSetBit(x, 640));
      // Bit 640 lies beyond the number's words, which must grow. The sign stays, and zero becomes
      // positive.
      EXPECT_EQ(x.Value(), (magnitude + (Number(1) << 640)) * (value < Number(0) ? -1 : 1));
    }
  }
  // Signs are ignored and the result is not limited to 1: three words against one give 2. Callers
  // may rely only on its sign.
  EXPECT_EQ(BigNumCompareMagnitude(Big(Number(1) << 64), Big(-5)), 2);
}

TEST_F(BigNums, BorrowedWordsNeitherGrowNorAreFreed) {
  Word words[2] = {1, 2};
  BigNum x = {words, 2, 2, false, kBigNumWordsBorrowed};
  EXPECT_EQ(BigNumExpand(x, 2), &x);
  // The words belong to the caller, so a third one cannot be added. Setting bit 64 needs it and
  // fails as well.
  EXPECT_EQ(BigNumExpand(x, 3), nullptr);
  EXPECT_FALSE(BigNumSetBit(x, 64));
  EXPECT_EQ(x.words, words);
  BigNumFree(&x);
  // Freeing only marks the record as released; the caller's words keep their content.
  EXPECT_EQ(x.flags, kBigNumWordsBorrowed | kBigNumWordsReleased);
  EXPECT_EQ(words[1], 2u);
}

TEST_F(BigNums, AnAllocatedRecordGoesWithItsWords) {
  // The flag says that the record itself is on the heap, so BigNumClearFree releases it along with
  // its words and x is dead afterwards.
  auto* x = new (CryptoAllocate(sizeof(BigNum))) BigNum{.flags = kBigNumRecordAllocated};
  EXPECT_TRUE(BigNumSetWord(*x, 7));
  BigNumClearFree(x);
}

TEST_F(BigNums, AMontgomeryContextNeedsAnOddModulus) {
  Scratch scratch;
  MontContext mont;
  for (const Number& n : TryingNumbers()) {
    // An even modulus is refused. One context serves all the moduli in turn and is freed once at
    // the end.
    ASSERT_EQ(MontContextSet(mont, Big(n), scratch), n.IsOdd());
    if (!n.IsOdd()) continue;
    // The product is -1 modulo 2^32: for a lowest word of 3, nPrime is 0x55555555 and the product
    // 0xFFFFFFFF.
    EXPECT_EQ(mont.nPrime * mont.modulus.words[0], kMaxWord);
    EXPECT_EQ(Number::OfWords(mont.rr.words, mont.words), (Number(1) << 64 * mont.words) % n);
  }
  MontContextFree(&mont);
}

}  // namespace
