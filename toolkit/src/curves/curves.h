// The domain parameters of elliptic curves: the named ones of ANSI X9.62, with P-224 and P-384, or a caller's
// own.
//
// Only curves over prime fields have arithmetic. Functions answer 0 unless they say otherwise.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "frame/methods.h"

namespace Toolkit {

inline constexpr uint32_t kECFirstNamedCurve = 4096;
inline constexpr uint32_t kECLastNamedCurve = 4124;
inline constexpr uint32_t kECExplicitCurve = 12203;

// Says what the field item holds.
enum ECFieldType : uint32_t {
  kECPrimeField = 0,            // The prime.
  kECNormalBasisField = 1,      // The degree, in four bytes.
  kECPolynomialBasisField = 2,  // The reduction polynomial.
};

// Every number is big-endian.
struct ECParameters {
  ECFieldType fieldType;
  uint32_t fieldBits;
  CryptoItem field;
  CryptoItem a, b;
  CryptoItem generator;  // A format byte, x and y.
  CryptoItem order;
  CryptoItem cofactor;
  bool isX962 = true;  // The generator is then in the hybrid form, 6 or 7; otherwise uncompressed, 4.
  uint32_t format = 1;

  size_t CoordinateBytes() const { return DivideRoundingUp<size_t>(fieldBits, 8); }
  size_t PointBytes() const { return 2 * CoordinateBytes() + 1; }
};

// Answers 1 if `id` names no curve. The items point to static bytes.
int ECLookupNamedCurve(uint32_t id, ECParameters& out);

struct MPArithmeticTable;

struct ECCurveRecord : ECParameters {
  uint32_t id = kECExplicitCurve;
  // Both are null over a binary field.
  int (*multiply)(Bytes scalar, Bytes point, const uint8_t* table, Output out,
                  const ECCurveRecord& curve) = nullptr;
  const MPArithmeticTable* arithmetic = nullptr;
};

// The curve that `id` names, or else the one with the caller's parameters, whose bytes must outlive the
// record.
ECCurveRecord ECMakeCurveRecord(uint32_t id, const ECParameters& explicitParameters = {});

int ECInstallArithmetic(ECCurveRecord& curve);

}  // namespace Toolkit
