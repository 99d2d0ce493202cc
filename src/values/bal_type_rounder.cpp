#include "vxtools/values/bal_type_rounder.h"

#include <optional>

using namespace VxEnumerations;

namespace {

__extension__ using Wide = __int128;

// Rounding counts in one place more than the ties between two multiples need. Setting that place to 1 for
// "and a little more" then keeps every number on its own side of each multiple and each tie.
constexpr int kTiePlaces = VXDecimal64::kPlaces + 1;
constexpr Wide kFinePerUnit = 100;

Wide Fine(VXDecimal64 value) { return value.GetUnits() * kFinePerUnit; }

Wide ToMultiple(Wide magnitude, Wide step, RoundingMethodType method) {
  switch (method) {
    case ROUND_UP: return (magnitude + step - 1) / step * step;
    case ROUND_NEAREST: return (magnitude + step / 2) / step * step;
    case ROUND_DOWN: return magnitude / step * step;
    default: return (magnitude + kFinePerUnit / 2) / kFinePerUnit * kFinePerUnit;
  }
}

// Nothing when the rule has no step, or the result fits no decimal.
std::optional<VXDecimal64> Apply(const BalTypeRounder& rule, Wide magnitude, bool negative) {
  const Wide step = Fine(rule.GetRoundToAmount().GetValue());
  if (step == 0) return std::nullopt;
  const Wide rounded = ToMultiple(magnitude, step, rule.GetRoundingMethod());
  const Wide units = (rounded + Fine(rule.GetRoundOffset().GetValue())) / kFinePerUnit;
  if (units > INT64_MAX) return std::nullopt;
  return VXDecimal64::FromUnits(static_cast<int64_t>(negative ? -units : units));
}

BalType AsMoney(VXDecimal64 value) {
  BalType money;
  money.SetFromDecimal(value, kBalMoney);
  return money;
}

BalType InError(BalType amount) {
  amount.SetError();
  return amount;
}

}  // namespace

BalTypeRounder::BalTypeRounder()
    : m_roundTo(BalCreate(kBalPlus, 0, 1)), m_offset(BalCreate(kBalPlus, 0, 0)) {}

BalTypeRounder::BalTypeRounder(Method method, BalType roundTo, BalType offset) {
  if (FAILED(Init(method, roundTo, offset))) m_method = ROUND_NONE;
}

HRESULT BalTypeRounder::Init(Method method, const BalType& roundTo, const BalType& offset) {
  SetRoundingMethod(method);
  const HRESULT result = SetRoundToAmount(roundTo);
  return FAILED(result) ? result : SetRoundOffset(offset);
}

HRESULT BalTypeRounder::SetRoundingMethod(Method method) {
  m_method = method;
  return S_OK;
}

HRESULT BalTypeRounder::SetRoundToAmount(const BalType& roundTo) {
  if (roundTo.IsZero() || roundTo.IsNegative() || roundTo.IsPercent()) return E_INVALIDARG;
  m_roundTo = roundTo;
  return S_OK;
}

HRESULT BalTypeRounder::SetRoundOffset(const BalType& offset) {
  if (offset.IsPercent()) return E_INVALIDARG;
  m_offset = offset;
  return S_OK;
}

HRESULT BalTypeRounder::SetOffsetSign(OffsetSign sign) {
  if (sign == ROUND_MINUS_OFFSET) {
    m_offset.SetNegative();
  } else {
    m_offset.SetPositive();
  }
  return S_OK;
}

OffsetSignType BalTypeRounder::GetOffsetSign() const {
  return m_offset.IsPositive() ? ROUND_PLUS_OFFSET : ROUND_MINUS_OFFSET;
}

BalType BalTypeRounder::Round(double value) const {
  if (!IsRounding()) return Double2Bal(value);
  const std::optional<CutDecimal> cut = CutDouble(value, kTiePlaces);
  const auto rounded = cut ? Apply(*this, Wide{cut->digits} * 10 + !cut->isExact, value < 0) : std::nullopt;
  const BalType result = rounded ? Decimal2Bal(*rounded) : BalType::Error();
  return result.IsError() ? InError(Double2Bal(value)) : result;
}

BalType BalTypeRounder::Round(const BalType& amount) const {
  // No amount within the limits has 15 digits, so it comes through the double unharmed.
  const double value = Bal2Double(amount);
  return amount.IsError() ? InError(Double2Bal(value)) : Round(value);
}

BalType BalTypeRounder::Round(const VXDecimal64& value) const {
  if (!IsRounding()) return AsMoney(value);
  const auto rounded = Apply(*this, Fine(value.WithMinusSign(false)), value.GetUnits() < 0);
  const BalType result = rounded ? AsMoney(*rounded) : BalType::Error();
  return result.IsError() ? InError(AsMoney(value)) : result;
}
