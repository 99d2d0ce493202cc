/*
 * Checks modular exponentiation against the oracle's Power. ExpectEveryPath does most of the work:
 * it sends one base, exponent and modulus through three implementations, and the tests around it
 * pick sizes, exponent shapes and carry patterns that could separate them. Other tests go below or
 * above those routines, to the limb kernels, the choice of path, the exponent schedules, the
 * reusable context and the two-prime private operation. Memory shortages are forced on each path
 * through the WatchedHeap fixture.
 */
#include "modexp/mod_exp.h"

#include "base/cpu.h"
#include "modexp/limbs.h"
#include "modexp/sse2_path.h"
#include "modexp/wide_path.h"
#include "modexp/word_path.h"
#include "toolkit/rsa_keys.h"
#include "toolkit/signed_numbers.h"

using namespace Toolkit;

namespace {

using Exponentiation = WatchedHeap;

// The limbs, the words of the bignum layer and the wide words of the secret exponents.
void ExpectEveryPath(const Number& base, const Number& exponent, const Number& m) {
  const Number expected = Power(base, exponent, m);
  for (const ModExpRoutine path : {MPModExpSSE2, MPModExpViaBigNum, MPModExpWide}) {
    MP r;
    // A failed assertion leaves only this function, so a caller's loop goes on to its next case.
    // The modulus must be odd, because these paths are compared on a successful result.
    ASSERT_EQ(path(MP(base), MP(exponent), MP(m), r), 0);
    const char* name = path == MPModExpSSE2 ? "limbs: " : path == MPModExpWide ? "wide: " : "words: ";
    ASSERT_EQ(Number(r), expected) << name << testing::PrintToString(base) << " ^ "
                                   << testing::PrintToString(exponent) << " mod "
                                   << testing::PrintToString(m);
  }
}

// Doubling and adding one sets the low bit, so 5 becomes 11. Montgomery reduction needs an odd
// modulus.
Number RandomOdd(int bits) { return (Number::Random(bits - 1) << 1) + 1; }

TEST_F(Exponentiation, EveryPathAgreesWithTheOracleAtEverySizeOfModulus) {
  // Every size below 130 bits is tried, then steps of 57, which land at differing offsets within a
  // word.
  for (int bits = 2; bits <= 2200; bits += bits < 130 ? 1 : 57) {
    const Number m = RandomOdd(bits);
    ExpectEveryPath(Number::Random(bits) % m, Number::Random(20), m);
    // The base is m - 1, or -1 modulo m, and an odd power of it is m - 1 again. For 2 bits, 2^7
    // mod 3 is 2.
    ExpectEveryPath(Number::AllOnes(bits) - 1, 7, Number::AllOnes(bits));
  }
  ExpectEveryPath(Number::Random(4095), Number::Random(40), RandomOdd(4096));
}

// Exponents as long as the modulus, around the sizes where limbs, words and the choice of path change.
TEST_F(Exponentiation, EveryPathAgreesWithTheOracleForFullLengthExponents) {
  std::vector<int> sizes;
  for (int bits = 2; bits <= 300; ++bits) sizes.push_back(bits);
  for (int bits = 2020; bits <= 2070; ++bits) sizes.push_back(bits);
  sizes.insert(sizes.end(), {3071, 4096});
  for (const int bits : sizes) {
    const Number m = RandomOdd(bits), base = Number::Random(bits + 7) % m, exponent = Number::Random(bits);
    ExpectEveryPath(base, exponent, m);
    ExpectEveryPath(m - 1, exponent, m);
    MP r;
    // This call picks its own path, and the sizes from 2020 to 2070 run across the point at 2048
    // bits where that choice changes.
    ASSERT_EQ(MPModExp(MP(base), MP(exponent), MP(m), r, nullptr), 0) << bits;
    EXPECT_EQ(Number(r), Power(base, exponent, m)) << bits;
  }
}

TEST_F(Exponentiation, EveryPathAgreesWithTheOracleForEveryShapeOfExponent) {
  const Number m = RandomOdd(100), base = Number::Random(99);
  for (int exponent = 2; exponent < 300; ++exponent) ExpectEveryPath(base, exponent, m);
  // Several neighbours straddle a change of window width: 18 and 19, 79 and 80, 1019 and 1020.
  for (const int bits : {18, 19, 32, 33, 79, 80, 97, 225, 381, 382, 1019, 1020}) {
    ExpectEveryPath(base, Number::Random(bits), m);
    ExpectEveryPath(base, Number::AllOnes(bits), m);
  }
  // One high bit, a long run of zeros, then each odd value that fits in six bits, so each of these
  // 32 window values is needed once.
  for (int window = 1; window < 64; window += 2) ExpectEveryPath(base, (Number(1) << 1020) + window, m);
  // Runs of zeros become runs of squarings. The recoded exponent of the word path is a string of
  // bytes, and a count above 255 does not fit in one of them.
  for (const int run : {248, 250, 253, 254, 255, 256, 257, 260, 509, 510, 511, 512, 1100}) {
    ExpectEveryPath(base, Number(1) << run, m);
    ExpectEveryPath(base, (Number(1) << run) + 1, m);
    // Two long runs in one exponent, the first between 5 and 3 and the second after the 3.
    ExpectEveryPath(base, ((Number(5) << run) + 3) << run, m);
  }
}

// Moduli that fill their top word or barely reach it, with operands of all ones, for the kernels of fixed
// length and for those that count.
TEST_F(Exponentiation, EveryPathAgreesOnOperandsThatStrainTheCarries) {
  for (const int bits : {1024, 2048, 1000, 1088}) {
    const Number full = Number::AllOnes(bits), sparse = (Number(1) << (bits - 1)) + 1;
    // The three moduli are all ones, only the top and bottom bits, and all ones except bits 64 and
    // 640. Each is odd.
    for (const Number& m : {full, sparse, full - (Number(1) << 64) - (Number(1) << 640)}) {
      ExpectEveryPath(m - 1, Number::AllOnes(bits), m);
      ExpectEveryPath(m - 2, Number::Random(bits), m);
      ExpectEveryPath(1, Number::Random(bits), m);
    }
  }
}

TEST_F(Exponentiation, AMultipleOfTheModulusComesOutAsZero) {
  ExpectEveryPath(3, 2, 9);
  ExpectEveryPath(0, 5, 9);
  ExpectEveryPath(0, 5, 1);
  const Number root = RandomOdd(500);
  // The square of the root is already a multiple of the modulus, so every higher power is zero
  // too. A path that only keeps its value below 2m could end on m here and must still give 0.
  ExpectEveryPath(root, 65537, root * root);
}

TEST_F(Exponentiation, NoLaneOverflowsOnOperandsOfAllOnes) {
  for (int count = 4; count <= 76; count += 4) {
    // Two spare bits make R, which is 2^(kLimbBits * count), larger than 4m. Under that condition
    // a Montgomery product of operands below 2m stays below 2m, so no final subtraction is needed
    // between steps.
    const int bits = kLimbBits * count - 2;
    ASSERT_EQ(LimbCountFor(bits), count);
    // The second modulus has 1 in its low 29 bits and ones in all the bits above them.
    for (const Number& m : {Number::AllOnes(bits), Number::AllOnes(bits) - Number::AllOnes(29) + 1}) {
      // The largest operand allowed, one below 2m.
      const Number a = m * 2 - 1;
      std::vector<Limb> modulus(count), operand(count), result(count), product(2 * count);
      SplitIntoLimbs(MP(m), modulus);
      SplitIntoLimbs(MP(a), operand);
      LimbModulus setup = {modulus.data(), count, 0, product.data()};
      MPMontSetup(MP(m), setup.nPrime);
      const auto expectSquare = [&] {
        MP joined;
        JoinLimbs(result, joined);
        EXPECT_LT(Number(joined), m * 2);
        // The kernel returns a * a / R modulo m, so the result is shifted up by R before the
        // comparison.
        EXPECT_EQ((Number(joined) << kLimbBits * count) % m, a * a % m) << count << " limbs";
      };
      Sse2MontMul(result.data(), operand.data(), operand.data(), setup);
      expectSquare();
      Sse2MontSquare(result.data(), operand.data(), setup);
      expectSquare();
    }
  }
}

TEST_F(Exponentiation, TheCheapCasesNeverReachAPath) {
  MP r;
  // Exponents 0 and 1 succeed even with modulus 8, although an even modulus is refused with 263
  // once the exponent is 2.
  EXPECT_EQ(MPModExp(MP(5), MP(0), MP(8), r, nullptr), 0);
  EXPECT_EQ(Number(r), Number(1));
  EXPECT_EQ(MPModExp(MP(5), MP(1), MP(8), r, nullptr), 0);
  EXPECT_EQ(Number(r), Number(5));
  EXPECT_EQ(MPModExp(MP(7), MP(0), MP(7), r, nullptr), 264);
  const CryptoProgress stop = {[](void*) { return 9; }, nullptr};
  // The inputs that just gave 264 now give 1, so the progress callback is asked before the base is
  // compared with the modulus. Its own answer of 9 is not passed on.
  EXPECT_EQ(MPModExp(MP(7), MP(0), MP(7), r, &stop), 1);

  // These moduli have 2048 and 2049 bits, one on each side of the change of path, and both are
  // even.
  for (const int bits : {2047, 2048})
    EXPECT_EQ(MPModExp(MP(5), MP(2), MP(Number(1) << bits), r, nullptr), 263);
  EXPECT_EQ(MPSelectModExp(MP(Number::AllOnes(2048))),
            CryptoCpuHasFeatures(kCpuSSE2) ? MPModExpSSE2 : MPModExpViaBigNum);
  EXPECT_EQ(MPSelectModExp(MP(Number::AllOnes(2049))), MPModExpViaBigNum);
}

TEST_F(Exponentiation, SchedulesAreShort) {
  Sse2Schedule fermat, seven;
  ASSERT_EQ(Sse2ScheduleExponent(MP(65537), fermat), 0);
  // 65537 is 2^16 + 1: sixteen squarings and one multiplication by the base itself, so no further
  // power has to be prepared.
  EXPECT_TRUE(std::ranges::equal(fermat.Steps(), std::array{Sse2Schedule::Step{16, 1}}));
  EXPECT_TRUE(fermat.Chain().empty());
  ASSERT_EQ(Sse2ScheduleExponent(MP(7), seven), 0);
  // 7 is 1 * 4 + 3: two squarings, then a multiplication by the cube, which the single link of the
  // chain prepares.
  EXPECT_TRUE(std::ranges::equal(seven.Steps(), std::array{Sse2Schedule::Step{2, 2}}));
  EXPECT_TRUE(std::ranges::equal(seven.Chain(), std::array{Sse2Schedule::Link{0, 1, 2}}));
  for (const auto& [bits, width] :
       {std::pair(18, 2), {19, 3}, {79, 3}, {80, 4}, {382, 5}, {1019, 5}, {1020, 6}}) {
    Sse2Schedule schedule;
    Sse2ScheduleExponent(MP(Number::AllOnes(bits)), schedule);
    EXPECT_EQ(schedule.windowBits, width);
  }

  Scratch scratch;
  const auto recode = [&](const Number& exponent) {
    const Bytes bytes = WordMethodRecode(Big(exponent), scratch);
    return Data(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(recode(0), Data());
  EXPECT_EQ(recode(5), Hex("0008 01 01 0102 0100 0000"));
  EXPECT_EQ(recode(65537), Hex("0008 01 01 0110 0100 0000"));
  for (const auto& [words, width] : {std::pair(2, 3), {3, 3}, {4, 4}, {7, 4}, {8, 5}}) {
    EXPECT_EQ(recode(Number::AllOnes(32 * words))[2], width);
  }
}

TEST_F(Exponentiation, AContextServesManyBasesAndExponents) {
  Scratch scratch;
  ModExpContext* context = ModExpContextNew(nullptr);
  const Number m = RandomOdd(200), stored = Number::Random(70);
  Big r;
  EXPECT_EQ(ModExpContextSet(*context, Big(m), 2, 0, scratch), 1);
  EXPECT_EQ(ModExpContextSet(*context, Big(m), kModExpModulus, 0, scratch), 0);
  // The modulus is set but no exponent is stored or passed, so the call fails.
  EXPECT_EQ(ModExpContextExp(*context, r, Big(2), nullptr, scratch), 1);
  // Zero is refused as a stored exponent, yet the loop below passes it with a call and gets a
  // result.
  EXPECT_EQ(ModExpContextSet(*context, Big(0), kModExpExponent, 0, scratch), 1);
  EXPECT_EQ(ModExpContextSet(*context, Big(stored), kModExpExponent, 0, scratch), 0);
  for (const Number& base : {Number(2), m - 1, m, Number::Random(500)}) {
    EXPECT_EQ(ModExpContextExp(*context, r, Big(base), nullptr, scratch), 0);
    EXPECT_EQ(r.Value(), Power(base, stored, m));
    for (const int exponent : {0, 1, 12}) {
      const Big passed(exponent);
      EXPECT_EQ(ModExpContextExp(*context, r, Big(base), &passed, scratch), 0);
      // Exponent 1 hands the base back unreduced, even when it equals m or is far longer. The
      // other exponents give a reduced result.
      EXPECT_EQ(r.Value(), exponent == 1 ? base : Power(base, exponent, m));
    }
  }
  ModExpContextFree(context);

  const std::pair<int, int> codes[] = {{1, 10001}, {10004, 1}, {10005, 16}, {10012, 10001}, {10016, 10},
                                       {10022, 5}, {10023, 6}, {10024, 9},  {10077, 11},    {10078, 14}};
  for (const auto& [code, result] : codes) EXPECT_EQ(ModExpStatusToToolkit(code), result);
}

TEST_F(Exponentiation, AShortageIsReportedOnEveryPath) {
  const MP base(Number::Random(60)), exponent(Number::Random(90)), m(RandomOdd(70));
  ExpectSurvivesEveryShortage({256}, [&] {
    MP r;
    return MPModExpSSE2(base, exponent, m, r);
  });
  // This path may answer 256 or 10001, depending on which request is refused. The other two answer
  // only 256.
  ExpectSurvivesEveryShortage({256, 10001}, [&] {
    MP r;
    return MPModExpViaBigNum(base, exponent, m, r);
  });
  ExpectSurvivesEveryShortage({256}, [&] {
    MP r;
    return MPModExpWide(base, exponent, m, r);
  });
}

TEST_F(Exponentiation, TheTableOffersTheTwoPrimeRemainderAndTakesOverrides) {
  // MPMod is no gcd, so finding it in the table shows that a given entry is kept. crtExp2 was left
  // out and is used below, so the fill must supply it.
  const RSAArithmeticTable table = FillRSAArithmeticTable({.gcd = MPMod});
  EXPECT_EQ(table.gcd, MPMod);
  const RsaKey key(300);
  // Both orders of the primes are tried, so the larger one takes each role, and the inverse of q
  // modulo p is computed anew for each order.
  for (const auto& [p, q] : {std::pair(key.primes[0], key.primes[1]), {key.primes[1], key.primes[0]}}) {
    // 0, p and q vanish modulo at least one prime, and n - 1 is the largest input below the
    // modulus.
    for (const Number& c : {Number(0), p, q, key.n - 1, Number::Random(298)}) {
      MP m;
      // The exponents are d reduced modulo p - 1 and q - 1, which gives the same powers modulo
      // each prime. The inverse of q then joins the two halves into the result modulo n.
      ASSERT_EQ(table.crtExp2(MP(c), MP(p), MP(q), MP(key.d % (p - 1)), MP(key.d % (q - 1)),
                              MP(Inverse(q, p)), m, nullptr),
                0);
      EXPECT_EQ(Number(m), Power(c, key.d, key.n));
    }
  }
}

}  // namespace
