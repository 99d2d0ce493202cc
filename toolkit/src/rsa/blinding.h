// The number by whose power a private-key operation multiplies its input, so that the time it takes says
// nothing about an input that an attacker has chosen.
#pragma once

#include "integers/mp_int.h"

namespace Toolkit {

// Derives r from the key's first two primes and the input c, so no random object is needed, yet nobody
// without the key can predict it. It has `modulusLength` bytes, of which the first is 0. Answers an MPStatus.
int DeriveBlindingValue(const CryptoMPInt& p, const CryptoMPInt& q, const CryptoMPInt& c,
                        size_t modulusLength, CryptoMPInt& r);

}  // namespace Toolkit
