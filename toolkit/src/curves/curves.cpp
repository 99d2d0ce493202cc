/*
 * Builds curve records: a known id takes precedence over the caller's parameters, and a prime
 * field gets the multiply function and one shared constant table.
 */
#include "curves/curves.h"

#include "curves/arithmetic.h"
#include "curves/multiply.h"

namespace Toolkit {

ECCurveRecord ECMakeCurveRecord(uint32_t id, const ECParameters& explicitParameters) {
  ECCurveRecord curve = {explicitParameters};
  if (ECLookupNamedCurve(id, curve) == 0) curve.id = id;
  // Follows the lookup, which can replace the field type.
  if (curve.fieldType == kECPrimeField) ECInstallArithmetic(curve);
  return curve;
}

int ECInstallArithmetic(ECCurveRecord& curve) {
  static constexpr MPArithmeticTable kArithmetic;
  curve.multiply = ECMultiplyPoint;
  curve.arithmetic = &kArithmetic;
  return 0;
}

}  // namespace Toolkit
