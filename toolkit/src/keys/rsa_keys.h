// RSA keys as a key object holds them. Every integer is big-endian without leading zeros, so 0 is empty.
#pragma once

#include <span>

#include "vxtoolkit/item.h"

namespace Toolkit {

struct RsaPublicKey {
  CryptoItem modulus;
  CryptoItem exponent;
};

struct RsaPrivateKey {
  RsaPublicKey publicKey;
  CryptoItem privateExponent;
  std::span<CryptoItem> primes;        // Two or more: p, q, and the others.
  std::span<CryptoItem> exponents;     // The private exponent modulo each prime less one.
  std::span<CryptoItem> coefficients;  // One fewer: the inverse of q modulo p, then one for each other prime.
};

}  // namespace Toolkit
