#include "vxbasekit/bal_type.h"

#include <optional>
#include <string>

namespace {

__extension__ using Wide = __int128;

// Calculations count in ten-millionths, in which a percent is exact too.
constexpr int64_t kFinePerUnit = 100;
constexpr int64_t kFinePerOne = VXDecimal64::kUnitsPerOne * kFinePerUnit;

constexpr int kLegacyMagnitudeBits = 41;
constexpr uint16_t kLegacyMinus = 1 << (kLegacyMagnitudeBits - 32);
constexpr int kLegacyFlagsShift = 10;

constexpr int64_t UnitsPerLastPlace(BalKind kind) {
  return static_cast<int64_t>(PowerOfTen(VXDecimal64::kPlaces - BaltypeLimits::GetPlaces(kind)));
}

constexpr int64_t MaxUnits(BalKind kind) {
  const int64_t maxWhole = kind == kBalMoney ? UINT32_MAX : GetLimit(BaltypeLimits::kMaxQuantityWhole);
  return (maxWhole + 1) * VXDecimal64::kUnitsPerOne - UnitsPerLastPlace(kind);
}

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

Wide DivideRounded(Wide dividend, Wide divisor) {
  const Wide quotient = dividend / divisor;
  const Wide rest = Magnitude(dividend % divisor);
  if (rest < Magnitude(divisor) - rest) return quotient;
  return (dividend < 0) == (divisor < 0) ? quotient + 1 : quotient - 1;
}

Wide Fine(const BalType& amount) {
  return Wide{amount.GetValue().GetUnits()} * (amount.IsPercent() ? 1 : kFinePerUnit);
}

// The amount of `dividend / divisor` units.
BalType FromRatio(Wide dividend, Wide divisor, BalKind kind) {
  const int64_t step = UnitsPerLastPlace(kind);
  const Wide units = DivideRounded(dividend, divisor * step) * step;
  if (Magnitude(units) > MaxUnits(kind)) return BalType::Error(kind);
  BalType amount;
  amount.SetFromDecimalWithoutLimitChecking(VXDecimal64::FromUnits(static_cast<int64_t>(units)), kind);
  return amount;
}

BalType FromDecimal(std::optional<VXDecimal64> value, BalKind kind) {
  return value ? FromRatio(value->GetUnits(), 1, kind) : BalType::Error(kind);
}

BalType Create(BalSign sign, uint64_t whole, uint64_t fraction, BalKind kind) {
  const Wide units = Wide{whole} * VXDecimal64::kUnitsPerOne + Wide{fraction} * UnitsPerLastPlace(kind);
  return FromRatio(sign == kBalPlus ? units : -units, 1, kind);
}

BalType InKind(const BalType& amount, BalKind kind) {
  if (amount.GetKind() == kind) return amount;
  BalType result = amount.IsEmpty() ? BalType::Empty(kind) : FromDecimal(amount.GetValue(), kind);
  result.SetPercent(amount.IsPercent());
  if (amount.IsError()) result.SetError();
  return result;
}

BalType Scale(const BalType& a, const BalType& b, const BalType& c, BalKind kind) {
  // A product beyond 128 bits is beyond the limits whatever it is divided by.
  Wide product = 0;
  if (a.IsError() || b.IsError() || c.IsError() || c.IsZero() ||
      __builtin_mul_overflow(Fine(a), Fine(b), &product)) {
    return BalType::Error(kind);
  }
  return FromRatio(product, Fine(c) * kFinePerUnit, kind);
}

BalType FromTypedText(std::string_view text, char decimalSeparator, BalKind kind) {
  std::string number;
  for (const char c : text) {
    if (c == decimalSeparator) {
      number += '.';
    } else if (c != ' ' && c != ',' && c != '.') {
      number += c;
    }
  }
  if (number.empty()) return BalType::Empty(kind);

  const bool percent = kind == kBalQuantity && number.ends_with('%');
  if (percent) number.pop_back();
  if (number.ends_with('-') || number.ends_with('+'))
    number = number.back() + number.substr(0, number.size() - 1);

  BalType amount = FromDecimal(VXDecimal64::FromText(number, BaltypeLimits::GetPlaces(kind)), kind);
  amount.SetPercent(percent);
  return amount;
}

}  // namespace

BalType BalType::String2Dollar(std::string_view text, char decimalSeparator) {
  return FromTypedText(text, decimalSeparator, kBalMoney);
}

BalType BalType::String2Qty(std::string_view text, char decimalSeparator) {
  return FromTypedText(text, decimalSeparator, kBalQuantity);
}

void BalType::Compose(uint64_t whole, uint64_t fraction, BalKind kind) {
  *this = Create(kBalPlus, whole, fraction, kind);
}

void BalType::SetFromDecimal(VXDecimal64 value, BalKind kind) { *this = FromDecimal(value, kind); }

void BalType::SetFromDecimalWithoutLimitChecking(VXDecimal64 value, BalKind kind) {
  const int64_t step = UnitsPerLastPlace(kind);
  Wide units = value.GetUnits();
  if (value.GetUnits() % step != 0) units = DivideRounded(units, step) * step;
  *this = Magnitude(units) > INT64_MAX
              ? Error(kind)
              : BalType(kind, 0, VXDecimal64::FromUnits(static_cast<int64_t>(units)));
}

void BalType::SetFromLegacy6Bytes(const BalTypeLegacy_6Bytes& legacy) {
  m_flags = static_cast<uint8_t>(legacy.high >> kLegacyFlagsShift);
  const int64_t magnitude = int64_t{legacy.high & (kLegacyMinus - 1)} << 32 | legacy.low;
  m_value = VXDecimal64::FromUnits(magnitude * UnitsPerLastPlace(GetKind()))
                .WithMinusSign((legacy.high & kLegacyMinus) != 0);
}

void BalTypeLegacy_6Bytes::SetFromBal(const BalType& amount) {
  const uint64_t magnitude = amount.GetValue().GetMagnitude() / UnitsPerLastPlace(amount.GetKind());
  if (magnitude >> kLegacyMagnitudeBits != 0) return SetFromBal(BalType::Error(amount.GetKind()));
  low = static_cast<uint32_t>(magnitude);
  high = static_cast<uint16_t>(magnitude >> 32 | (amount.IsPositive() ? 0 : kLegacyMinus) |
                               amount.GetFlags() << kLegacyFlagsShift);
}

BalType BalCreate(BalSign sign, uint64_t whole, uint64_t fraction) {
  return Create(sign, whole, fraction, kBalMoney);
}

BalType QntyCreate(BalSign sign, uint64_t whole, uint64_t fraction, bool percent) {
  BalType amount = Create(sign, whole, fraction, kBalQuantity);
  amount.SetPercent(percent);
  return amount;
}

BalType BalType_ONE_QUANTITY() {
  static const BalType one = QntyCreate(kBalPlus, 1, 0);
  return one;
}

BalType Double2Bal(double value, BalKind kind) {
  return FromDecimal(VXDecimal64::FromDouble(value, BaltypeLimits::GetPlaces(kind)), kind);
}

BalType Double2Bal(double value) {
  const std::optional<VXDecimal64> decimal = VXDecimal64::FromDouble(value);
  return decimal ? Decimal2Bal(*decimal) : BalType::Error();
}

BalType Decimal2Bal(VXDecimal64 value) {
  const auto magnitude = static_cast<int64_t>(value.GetMagnitude());
  const bool quantity = magnitude % UnitsPerLastPlace(kBalMoney) != 0 && magnitude <= MaxUnits(kBalQuantity);
  return FromDecimal(value, quantity ? kBalQuantity : kBalMoney);
}

double Bal2Double(const BalType& amount) {
  return static_cast<double>(amount.GetValue().GetUnits()) /
         static_cast<double>(amount.IsPercent() ? kFinePerOne : VXDecimal64::kUnitsPerOne);
}

BalType Bal2Qnty(const BalType& amount) { return InKind(amount, kBalQuantity); }

BalType Qnty2Bal(const BalType& amount) { return InKind(amount, kBalMoney); }

BalType BalNegate(const BalType& amount) {
  BalType result = BalAbs(amount);
  if (amount.GetValue().GetUnits() > 0) result.SetNegative();
  return result;
}

BalType BalAbs(const BalType& amount) {
  BalType result = amount;
  result.SetPositive();
  return result;
}

BalType BalAdd(const BalType& a, const BalType& b) {
  const BalKind kind = a.IsQuantity() || b.IsQuantity() ? kBalQuantity : kBalMoney;
  if (a.IsError() || b.IsError()) return BalType::Error(kind);
  if (a.IsEmpty() && b.IsEmpty()) return BalType::Empty(kind);

  const Wide sum = Fine(a) + Fine(b);
  const bool percent = (a.IsPercent() && b.IsPercent()) || sum % kFinePerUnit != 0;
  BalType result = FromRatio(sum, percent ? 1 : kFinePerUnit, kind);
  result.SetPercent(percent);
  return result;
}

BalType BalSubtract(const BalType& a, const BalType& b) { return BalAdd(a, BalNegate(b)); }

BalType BalMultiply(const BalType& a, const BalType& b) { return BalScale(a, b, BalType_ONE_QUANTITY()); }

BalType BalMultiplyQnty(const BalType& a, const BalType& b) { return QtyScale(a, b, BalType_ONE_QUANTITY()); }

BalType BalDivide(const BalType& a, const BalType& b) {
  return Scale(a, BalType_ONE_QUANTITY(), b, a.GetKind());
}

BalType BalScale(const BalType& a, const BalType& b, const BalType& c) { return Scale(a, b, c, kBalMoney); }

BalType QtyScale(const BalType& a, const BalType& b, const BalType& c) {
  return Scale(a, b, c, kBalQuantity);
}

int BalPickyCompare(const BalType& a, const BalType& b, bool emptyIsZero) {
  const Wide difference = Fine(a) - Fine(b);
  if (difference != 0) return difference < 0 ? -1 : 1;
  return emptyIsZero ? 0 : b.IsEmpty() - a.IsEmpty();
}

int16_t BalPickyCompareLegacy6Bytes(const BalTypeLegacy_6Bytes& a, const BalTypeLegacy_6Bytes& b,
                                    bool emptyIsZero) {
  BalType first, second;
  first.SetFromLegacy6Bytes(a);
  second.SetFromLegacy6Bytes(b);
  return static_cast<int16_t>(BalPickyCompare(first, second, emptyIsZero));
}
