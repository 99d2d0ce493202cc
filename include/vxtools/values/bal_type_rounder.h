// BalTypeRounder: a rule for rounding prices, such as "up to the next 1.00, less 0.01".
//
// The magnitude is rounded to a multiple of the round-to amount, the offset is added, and then the sign is
// put back: that rule turns 4.20 into 4.99, and -4.20 into -4.99. The multiple is found in decimal
// arithmetic, so an exact one never moves. When the result does not fit, or the rule has no round-to amount,
// the answer is the unrounded amount with the error flag.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

namespace VxEnumerations {

// Any other method adds the offset without rounding.
enum RoundingMethodType : uint32_t { ROUND_NONE = 0, ROUND_UP = 1, ROUND_NEAREST = 2, ROUND_DOWN = 3 };

enum OffsetSignType : uint32_t { ROUND_PLUS_OFFSET = 0, ROUND_MINUS_OFFSET = 1 };

}  // namespace VxEnumerations

#pragma pack(push, 1)

class VXTOOLS_API BalTypeRounder {
 public:
  using Method = VxEnumerations::RoundingMethodType;
  using OffsetSign = VxEnumerations::OffsetSignType;

  // No rounding, to 0.01, without an offset.
  BalTypeRounder();
  // As Init, but a refusal turns rounding off.
  BalTypeRounder(Method method, BalType roundTo, BalType offset);

  // Sets the three in this order. It stops at the first that is refused, and keeps those before it.
  HRESULT Init(Method method, const BalType& roundTo, const BalType& offset);

  // S_OK, or E_INVALIDARG with nothing changed: neither amount may be a percent, and the round-to amount must
  // be above zero.
  HRESULT SetRoundingMethod(Method method);
  HRESULT SetRoundToAmount(const BalType& roundTo);
  HRESULT SetRoundOffset(const BalType& offset);
  HRESULT SetOffsetSign(OffsetSign sign);

  Method GetRoundingMethod() const { return m_method; }
  const BalType& GetRoundToAmount() const { return m_roundTo; }
  const BalType& GetRoundOffset() const { return m_offset; }
  // An offset of zero keeps the sign that it was given.
  OffsetSign GetOffsetSign() const;
  bool IsRounding() const { return m_method != VxEnumerations::ROUND_NONE; }

  // The result is money, or a quantity when it needs more than two places. A double is read at 15 significant
  // digits, a percent counts as a fraction, and an amount in error stays in error.
  BalType Round(double value) const;
  BalType Round(const BalType& amount) const;
  // The result is always money.
  BalType Round(const VXDecimal64& value) const;

  bool operator==(const BalTypeRounder&) const = default;

 private:
  Method m_method = VxEnumerations::ROUND_NONE;
  BalType m_roundTo;
  BalType m_offset;
};

#pragma pack(pop)

static_assert(sizeof(BalTypeRounder) == 22);
