/*
 * Chooses how a modular power is computed, and joins powers modulo separate primes into one
 * result. Both routes pass through CheckedModExp, which polls, rejects a base not below the
 * modulus and answers exponents 0 and 1 itself, so the routines it calls get larger ones. MPModExp
 * lets the processor and the modulus length pick the routine. The CRT functions fix MPModExpWide
 * and drive CrtSolution: Begin once, then Add for each further prime.
 */
#include "modexp/mod_exp.h"

#include "base/cpu.h"
#include "base/results.h"
#include "modexp/sse2_path.h"
#include "modexp/wide_path.h"
#include "modexp/word_path.h"

namespace Toolkit {
namespace {

constexpr int kMaxSse2ModulusBits = 2048;

// MPModExp's checks, then `routine`, or the routine that MPSelectModExp picks if that is null.
int CheckedModExp(ModExpRoutine routine, const CryptoMPInt& base, const CryptoMPInt& exponent,
                  const CryptoMPInt& m, CryptoMPInt& r, const CryptoProgress* progress) {
  TOOLKIT_TRY(MPCheckProgress(progress));
  // Comes before the short cuts, so that copying the base for exponent 1 already gives a reduced
  // result.
  if (MPCompare(base, m) >= 0) return kMPNotBelowModulus;
  if (MPIsZero(exponent)) return MPSetWord(1, r);
  if (MPIsOne(exponent)) return MPCopy(base, r);
  return (routine ? routine : MPSelectModExp(m))(base, exponent, m, r);
}

// Garner's form of the Chinese remainder theorem: a result that is right modulo one more prime after each
// step.
class CrtSolution {
 public:
  // Keeps references. `c` is read again for each prime after `result` has been written, so the two
  // must be different objects.
  CrtSolution(const CryptoMPInt& c, CryptoMPInt& result, const CryptoProgress* progress)
      : m_c(c), m_result(result), m_progress(progress) {}

  // The key's first coefficient is the inverse of q modulo p, so q comes first.
  int Begin(const CryptoMPInt& q, const CryptoMPInt& exponent) {
    TOOLKIT_TRY(MPCheckProgress(m_progress));
    TOOLKIT_TRY(MPCopy(q, m_product));
    return PowerModulo(q, exponent, m_result);
  }

  // `coefficient` is the inverse, modulo this prime, of the product of the primes before it.
  int Add(const CryptoMPInt& prime, const CryptoMPInt& exponent, const CryptoMPInt& coefficient) {
    CryptoMPInt h, scratch;
    TOOLKIT_TRY(PowerModulo(prime, exponent, h));
    // With q = 5, p = 7 and coefficient 3, residues 2 and 6 give h = (6 - 2) * 3 mod 7 = 5 and the
    // result 2 + 5 * 5 = 27. As h is below the prime, the sum stays below the new product, here
    // 35, and needs no reduction.
    TOOLKIT_TRY(MPModSub(h, m_result, prime, h));
    TOOLKIT_TRY(MPModMul(h, coefficient, prime, h));
    TOOLKIT_TRY(MPMul(m_product, h, scratch));
    TOOLKIT_TRY(MPAddInto(scratch, m_result));
    // Moves the old product out of the way, so that the next product is not written over its own
    // operand.
    MPSwap(m_product, scratch);
    return MPMul(scratch, prime, m_product);
  }

 private:
  int PowerModulo(const CryptoMPInt& prime, const CryptoMPInt& exponent, CryptoMPInt& power) const {
    CryptoMPInt base;
    // Without this, CheckedModExp would refuse any `c` not below the prime.
    TOOLKIT_TRY(MPMod(m_c, prime, base));
    return CheckedModExp(MPModExpWide, base, exponent, prime, power, m_progress);
  }

  const CryptoMPInt& m_c;
  CryptoMPInt& m_result;
  const CryptoProgress* m_progress;
  CryptoMPInt m_product;  // Of the primes so far.
};

}  // namespace

int MPCheckProgress(const CryptoProgress* progress) {
  return progress && progress->callback && progress->callback(progress->argument) != 0 ? kMPStopped : kMPOk;
}

ModExpRoutine MPSelectModExp(const CryptoMPInt& m) {
  return CryptoCpuHasFeatures(kCpuSSE2) && MPBitLength(m) <= kMaxSse2ModulusBits ? MPModExpSSE2
                                                                                 : MPModExpViaBigNum;
}

int MPModExp(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r,
             const CryptoProgress* progress) {
  return CheckedModExp(nullptr, base, exponent, m, r, progress);
}

int MPCRTExp(const CryptoMPInt& c, std::span<const CryptoMPInt> primes,
             std::span<const CryptoMPInt> exponents, std::span<const CryptoMPInt> coefficients,
             CryptoMPInt& m, const CryptoProgress* progress) {
  CrtSolution solution(c, m, progress);
  TOOLKIT_TRY(solution.Begin(primes[1], exponents[1]));
  TOOLKIT_TRY(solution.Add(primes[0], exponents[0], coefficients[0]));
  // The first two primes share coefficients[0], so from here on the coefficient's index is one
  // behind.
  for (size_t i = 2; i < primes.size(); ++i)
    TOOLKIT_TRY(solution.Add(primes[i], exponents[i], coefficients[i - 1]));
  return kMPOk;
}

int MPCRTExp2(const CryptoMPInt& c, const CryptoMPInt& p, const CryptoMPInt& q, const CryptoMPInt& dP,
              const CryptoMPInt& dQ, const CryptoMPInt& qInverse, CryptoMPInt& m,
              const CryptoProgress* progress) {
  CrtSolution solution(c, m, progress);
  TOOLKIT_TRY(solution.Begin(q, dQ));
  return solution.Add(p, dP, qInverse);
}

RSAArithmeticTable FillRSAArithmeticTable(RSAArithmeticTable overrides) {
  const auto pick = [](auto given, auto own) { return given ? given : own; };
  // Filled by position, so the order must be that of the struct's members.
  return {pick(overrides.modExp, MPModExp), pick(overrides.crtExp2, MPCRTExp2),
          pick(overrides.crtExp, MPCRTExp), pick(overrides.modInverse, MPModInverse),
          pick(overrides.mod, MPMod),       pick(overrides.gcd, MPGcd),
          pick(overrides.modMul, MPModMul)};
}

}  // namespace Toolkit
