#include "integers/mp_modular.h"

#include <algorithm>
#include <bit>

#include "base/results.h"

namespace Toolkit {
namespace {

// x = x / 2^bits modulo an odd m, for fewer than 32 bits: a multiple of m is added that makes the division
// exact.
int DivideByPowerOfTwo(int bits, const CryptoMPInt& m, Word nPrime, CryptoMPInt& x) {
  TOOLKIT_TRY(MPGrowKeep(m.length + 1, x));
  std::fill(x.words + x.length, x.words + m.length, 0);
  const Word factor = x.words[0] * nPrime & ((Word{1} << bits) - 1);
  x.words[m.length] = WordsMulAdd(x.words, m.words, m.length, factor);
  x.length = m.length + 1;
  return MPShiftRightBits(bits, x);
}

// The binary extended Euclidean algorithm. Throughout, u = x * a and v = y * a modulo m, and v is odd.
int InvertModuloOdd(const CryptoMPInt& a, const CryptoMPInt& m, Word nPrime, CryptoMPInt& r) {
  CryptoMPInt u, v, x, y;
  TOOLKIT_TRY(MPMod(a, m, u));
  TOOLKIT_TRY(MPCopy(m, v));
  TOOLKIT_TRY(MPSetWord(1, x));
  TOOLKIT_TRY(MPSetWord(0, y));
  while (!MPIsZero(u)) {
    if (const int twos = std::min(std::countr_zero(u.words[0]), kWordBits - 1); twos != 0) {
      TOOLKIT_TRY(MPShiftRightBits(twos, u));
      TOOLKIT_TRY(DivideByPowerOfTwo(twos, m, nPrime, x));
      continue;
    }
    if (MPCompare(u, v) < 0) {
      MPSwap(u, v);
      MPSwap(x, y);
    }
    TOOLKIT_TRY(MPSubFrom(v, u));
    TOOLKIT_TRY(MPModSub(x, y, m, x));
  }
  if (!MPIsOne(v)) return MPCompare(a, m) >= 0 ? kMPNotBelowModulus : kMPNoInverse;
  MPSwap(y, r);
  return kMPOk;
}

// The extended Euclidean algorithm. Throughout, u = signX * x * a and v = signY * y * a modulo m.
int InvertByDivision(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& r) {
  if (MPIsZero(m)) return kMPBadModulus;
  if (MPCompare(a, m) >= 0) return kMPNotBelowModulus;

  CryptoMPInt u, v, x, y, quotient, product;
  int signX = 1, signY = 1;
  TOOLKIT_TRY(MPCopy(a, u));
  TOOLKIT_TRY(MPCopy(m, v));
  TOOLKIT_TRY(MPSetWord(1, x));
  while (!MPIsZero(u)) {
    TOOLKIT_TRY(MPDivide(v, u, quotient, v));
    TOOLKIT_TRY(MPMul(quotient, x, product));
    TOOLKIT_TRY(MPSignedSub(y, signY, product, signX, y, signY));
    MPSwap(u, v);
    MPSwap(x, y);
    std::swap(signX, signY);
  }
  if (!MPIsOne(v)) return kMPNoInverse;
  return signY < 0 ? MPSub(m, y, r) : MPCopy(y, r);
}

// out = t / R mod m, where `writeProduct` puts the `count` words of t, at most twice those of m, at the start
// of the space that it is given, which is twice as large again.
int ReduceProduct(int count, const CryptoMPInt& m, Word nPrime, CryptoMPInt& out, auto writeProduct) {
  if (count > 2 * m.length) return kMPNotBelowModulus;
  CryptoMPInt t;
  TOOLKIT_TRY(MPGrowClear(4 * m.length, t));
  writeProduct(t.words);
  std::fill(t.words + count, t.words + 2 * m.length, 0);
  MontReduceWords(t.words, t.words, m.words, m.length, nPrime);
  MPNormalise(m.length, t);
  MPSwap(t, out);
  return kMPOk;
}

}  // namespace

int MPMod(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& r) {
  if (MPIsZero(m)) return kMPBadModulus;
  if (MPCompare(a, m) < 0) return MPCopy(a, r);
  CryptoMPInt quotient;
  return MPDivide(a, m, quotient, r);
}

int MPModAdd(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r) {
  TOOLKIT_TRY(MPAdd(a, b, r));
  if (MPCompare(r, m) >= 0) TOOLKIT_TRY(MPSubFrom(m, r));  // Enough for operands that were reduced.
  return MPMod(r, m, r);
}

int MPModSub(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r) {
  int sign;
  TOOLKIT_TRY(MPSignedSub(a, 1, b, 1, r, sign));
  TOOLKIT_TRY(MPMod(r, m, r));
  return sign < 0 && !MPIsZero(r) ? MPSub(m, r, r) : kMPOk;
}

int MPModMul(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r) {
  CryptoMPInt product;
  TOOLKIT_TRY(MPMul(a, b, product));
  return MPMod(product, m, r);
}

int MPModInverse(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& r) {
  Word nPrime;
  return MPMontSetup(m, nPrime) == kMPOk ? InvertModuloOdd(a, m, nPrime, r) : InvertByDivision(a, m, r);
}

int MPGcd(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& gcd) {
  if (MPIsZero(a) && MPIsZero(b)) return kMPGcdOfZeros;
  CryptoMPInt divisor;
  TOOLKIT_TRY(MPCopy(b, divisor));
  TOOLKIT_TRY(MPCopy(a, gcd));
  while (!MPIsZero(divisor)) {
    TOOLKIT_TRY(MPMod(gcd, divisor, gcd));
    MPSwap(gcd, divisor);
  }
  return kMPOk;
}

int MPMontSetup(const CryptoMPInt& m, Word& nPrime) {
  if (!MPGetBit(0, m)) return kMPBadModulus;
  // An odd number is its own inverse modulo 8, and each step of Newton's method doubles the bits that are
  // right.
  const Word low = m.words[0];
  Word inverse = low;
  for (int bits = 3; bits < kWordBits; bits *= 2) inverse *= 2 - low * inverse;
  nPrime = -inverse;
  return kMPOk;
}

int MPToMont(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& out) {
  if (MPCompare(a, m) >= 0) return kMPNotBelowModulus;
  TOOLKIT_TRY(MPCopy(a, out));
  TOOLKIT_TRY(MPShiftLeftWords(m.length, out));
  return MPMod(out, m, out);
}

int MPFromMont(const CryptoMPInt& x, const CryptoMPInt& m, Word nPrime, CryptoMPInt& out) {
  return ReduceProduct(x.length, m, nPrime, out, [&](Word* t) { std::copy_n(x.words, x.length, t); });
}

int MPMontSquare(const CryptoMPInt& a, const CryptoMPInt& m, Word nPrime, CryptoMPInt& out) {
  return ReduceProduct(2 * a.length, m, nPrime, out,
                       [&](Word* t) { BigNumSquareWords(t, a.words, a.length, t + 2 * a.length); });
}

int MPMontMul(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, Word nPrime,
              CryptoMPInt& out) {
  return ReduceProduct(a.length + b.length, m, nPrime, out,
                       [&](Word* t) { BigNumMulWords(t, a.words, a.length, b.words, b.length); });
}

}  // namespace Toolkit
