// Montgomery products on numbers cut into 29-bit limbs, each in a 64-bit lane.
//
// A lane has room for 64 products of two limbs, so the vector multiplier of SSE2 can add them up two lanes at
// a time with no carries in between. With L limbs, R = 2^(29L) is more than four times the modulus m. A
// product of values below 2m is then below 2m again, and needs no final subtraction.
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "integers/mp_int.h"

namespace Toolkit {

using Limb = uint64_t;

inline constexpr int kLimbBits = 29;
inline constexpr int kLimbsPerGroup = 4;

constexpr int LimbCountFor(int modulusBits) {
  return RoundUp((modulusBits + 1) / kLimbBits + 1, kLimbsPerGroup);
}

// Least significant first. The value must fit.
void SplitIntoLimbs(const CryptoMPInt& x, std::span<Limb> limbs);
int JoinLimbs(std::span<const Limb> limbs, CryptoMPInt& x);

struct LimbModulus {
  const Limb* limbs;
  int count;
  Word nPrime;    // From MPMontSetup.
  Limb* product;  // Working room of twice `count` lanes.
};

// r = a * b / R and r = a * a / R modulo m. The result may be an operand.
void Sse2MontMul(Limb* r, const Limb* a, const Limb* b, const LimbModulus& m);
void Sse2MontSquare(Limb* r, const Limb* a, const LimbModulus& m);

}  // namespace Toolkit
