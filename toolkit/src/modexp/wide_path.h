// Exponentiation by a secret exponent, on whole 64-bit words in Montgomery form, with the processor's
// 64 x 64 -> 128-bit product.
//
// The exponent is read in fixed windows, and every window costs the same squarings, one product and one read
// of the whole table of powers, whatever its bits are. Which products run and which memory they touch follow
// from the lengths of the modulus and the exponent alone.
#pragma once

#include "integers/mp_int.h"

namespace Toolkit {

// A ModExpRoutine: r = base^exponent mod m, for a base below m and any exponent. Answers kMPBadModulus for an
// even modulus.
int MPModExpWide(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r);

}  // namespace Toolkit
