// Modular arithmetic on the toolkit's integers, plain and in Montgomery form.
//
// Operations answer an MPStatus. A result may be one of the operands, but not the modulus.
#pragma once

#include "integers/mp_int.h"

namespace Toolkit {

// Operands of any size; results in [0, m).
int MPMod(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& r);
int MPModAdd(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r);
int MPModSub(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r);
int MPModMul(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, CryptoMPInt& r);

// An `a` that is not below m is accepted only if m is odd and the inverse exists; else it is
// kMPNotBelowModulus.
int MPModInverse(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& r);

int MPGcd(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& gcd);

// For an odd m of n words, with R = 2^(32n), the Montgomery form of x is x * R mod m. Operands are below m.

// nPrime = -1 / m modulo 2^32, which the products below need.
int MPMontSetup(const CryptoMPInt& m, Word& nPrime);
int MPToMont(const CryptoMPInt& a, const CryptoMPInt& m, CryptoMPInt& out);
int MPFromMont(const CryptoMPInt& x, const CryptoMPInt& m, Word nPrime, CryptoMPInt& out);
int MPMontSquare(const CryptoMPInt& a, const CryptoMPInt& m, Word nPrime, CryptoMPInt& out);
int MPMontMul(const CryptoMPInt& a, const CryptoMPInt& b, const CryptoMPInt& m, Word nPrime,
              CryptoMPInt& out);

}  // namespace Toolkit
