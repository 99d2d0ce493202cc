// Points on a curve over a prime field (IEEE 1363, A.10), and the table through which that code reaches the
// integers.
//
// Operations answer 0, a MethodResult or an MPStatus.
#pragma once

#include <array>

#include "base/memory.h"
#include "curves/curves.h"
#include "integers/mp_modular.h"

namespace Toolkit {

// Jacobian coordinates in Montgomery form: the affine point is (x / z^2, y / z^3).
struct ECPoint {
  CryptoMPInt x, y, z;
  bool isFinite = false;  // If not, the coordinates mean nothing.
};

struct ECWorkContext;

// Computes 3x^2 + a z^4, the one term of a doubling that depends on the curve.
using ECDoublingVariant = int (*)(ECWorkContext& context, const ECPoint& point, CryptoMPInt& m,
                                  const MPArithmeticTable& table);

// The values of the coefficient a that have a cheaper variant.
enum ECCoefficientKind : int { kECAZero = 0, kECAOne = 1, kECAMinus3 = -3, kECAGeneral = -1 };

// One multiplication.
struct ECWorkContext : HostAllocated {
  size_t coordBytes = 0;
  CryptoMPInt k;  // The scalar.
  CryptoMPInt p;
  Word nPrime = 0;
  CryptoMPInt one, aMont;  // In Montgomery form; a only for the general variant.
  ECDoublingVariant doubleM = nullptr;
  ECPoint input, negated;  // Both with z = 1.
  ECPoint product;
  std::array<CryptoMPInt, 6> temporaries;
};

// The answer of a step that cannot use the precomputed table it was given.
inline constexpr int kECTableUnfit = 1;

// `context` must be null. Free leaves it null again.
int ECContextNew(ECWorkContext*& context);
int ECContextFree(ECWorkContext*& context);

// `scalar` may be empty and `precomputed` null. The point has the curve's PointBytes(); its format byte is
// ignored, and nothing checks that it lies on the curve.
int ECLoadInputs(ECWorkContext& context, const MPArithmeticTable& table, const ECCurveRecord& curve,
                 Bytes scalar, Bytes point, const uint8_t* precomputed);

int ECSelectDoubling(Bytes a, Bytes p, ECCoefficientKind& kind, ECDoublingVariant& variant);

int ECPointDouble(ECWorkContext& context, ECPoint& point, const MPArithmeticTable& table);

// sum += addend. With `zIsOne` the addend's z is not read.
int ECPointAdd(ECWorkContext& context, const ECPoint& addend, bool zIsOne, ECPoint& sum,
               const MPArithmeticTable& table);

// Plain coordinates, out of Montgomery form; (0, 0) for the point at infinity.
int ECPointToAffine(ECWorkContext& context, const ECPoint& point, CryptoMPInt& x, CryptoMPInt& y,
                    const MPArithmeticTable& table);

struct MPArithmeticTable {
  decltype(&MPInit) init = MPInit;
  decltype(&MPFree) free = MPFree;
  decltype(&MPFromOctets) fromOctets = MPFromOctets;
  decltype(&MPToOctets) toOctets = MPToOctets;
  decltype(&MPCopy) copy = MPCopy;
  decltype(&MPCompare) compare = MPCompare;
  decltype(&MPBitLength) bitLength = MPBitLength;
  decltype(&MPGetBit) getBit = MPGetBit;
  decltype(&MPShiftRightBits) shiftRightBits = MPShiftRightBits;
  decltype(&MPAdd) add = MPAdd;
  decltype(&MPAddInto) addInto = MPAddInto;
  decltype(&MPSub) sub = MPSub;
  decltype(&MPSubFrom) subFrom = MPSubFrom;

  decltype(&MPMontSetup) montSetup = MPMontSetup;
  decltype(&MPToMont) toMont = MPToMont;
  decltype(&MPFromMont) fromMont = MPFromMont;
  decltype(&MPMontSquare) montSquare = MPMontSquare;
  decltype(&MPMontMul) montMul = MPMontMul;

  decltype(&MPModMul) modMul = MPModMul;
  decltype(&MPModMul) modSquare = MPModMul;  // Called with both factors the same.
  decltype(&MPModInverse) modInverse = MPModInverse;
  decltype(&MPMod) mod = MPMod;
  decltype(&MPModSub) modSub = MPModSub;
  decltype(&MPModAdd) modAdd = MPModAdd;

  decltype(&ECContextNew) contextNew = ECContextNew;
  decltype(&ECContextFree) contextFree = ECContextFree;
  decltype(&ECLoadInputs) loadInputs = ECLoadInputs;
  decltype(&ECSelectDoubling) selectDoubling = ECSelectDoubling;
  decltype(&ECPointDouble) pointDouble = ECPointDouble;
  decltype(&ECPointAdd) pointAdd = ECPointAdd;
  decltype(&ECPointToAffine) pointToAffine = ECPointToAffine;
};

}  // namespace Toolkit
