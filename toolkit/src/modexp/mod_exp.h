// Modular exponentiation, and the Chinese remainder theorem on top of it: what RSA asks of the integers.
//
// Operations answer an MPStatus. The result may not be one of the operands.
#pragma once

#include <span>

#include "integers/mp_int.h"
#include "integers/mp_modular.h"
#include "vxtoolkit/crypto.h"

namespace Toolkit {

// kMPStopped if there is a callback and it asks to stop.
int MPCheckProgress(const CryptoProgress* progress);

// r = base^exponent mod m, for a base below m. The modulus must be odd unless the exponent is 0 or 1. Polls
// `progress` once, before anything else.
int MPModExp(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r,
             const CryptoProgress* progress);

// One of the two paths that do the real work of MPModExp. They need an exponent of at least 2.
using ModExpRoutine = int (*)(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m,
                              CryptoMPInt& r);

// The faster path for this modulus on this processor.
ModExpRoutine MPSelectModExp(const CryptoMPInt& m);

// m = c^d modulo the product of two or more primes, given as an RsaPrivateKey holds them. Polls `progress`
// once at the start and once for each prime. The power modulo each prime is taken with MPModExp's checks on
// MPModExpWide, whose products do not depend on the bits of the secret exponent.
int MPCRTExp(const CryptoMPInt& c, std::span<const CryptoMPInt> primes,
             std::span<const CryptoMPInt> exponents, std::span<const CryptoMPInt> coefficients,
             CryptoMPInt& m, const CryptoProgress* progress);
int MPCRTExp2(const CryptoMPInt& c, const CryptoMPInt& p, const CryptoMPInt& q, const CryptoMPInt& dP,
              const CryptoMPInt& dQ, const CryptoMPInt& qInverse, CryptoMPInt& m,
              const CryptoProgress* progress);

// The arithmetic of an RSA context.
struct RSAArithmeticTable {
  decltype(&MPModExp) modExp;
  decltype(&MPCRTExp2) crtExp2;
  decltype(&MPCRTExp) crtExp;
  decltype(&MPModInverse) modInverse;
  decltype(&MPMod) mod;
  decltype(&MPGcd) gcd;
  decltype(&MPModMul) modMul;
};

// `overrides`, with the toolkit's own operation in every slot that is null.
RSAArithmeticTable FillRSAArithmeticTable(RSAArithmeticTable overrides = {});

}  // namespace Toolkit
