// BalType: an amount of money, a quantity or a percent, and its arithmetic.
//
// Amounts are exact decimals. Money has 2 places and ends at +-4294967295.99; a quantity has 5 and ends at
// +-16777215.99999. A percent is a quantity that holds 8 for 8 %, and counts as 0.08 wherever amounts are
// compared, calculated with or turned into doubles. An empty amount counts as zero.
//
// Rounding: a result is worked out exactly and rounded once, halves away from zero. It is never minus zero.
// Errors: nothing throws. A result beyond the limit of its kind, a division by zero and every calculation
// with an operand in error give BalType::Error of the result's kind.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "vxbasekit/decimal64.h"
#include "vxbasekit/export.h"

// Any other value counts as a quantity.
enum BalKind : int32_t { kBalMoney = 0, kBalQuantity = 1 };

enum BalSign : int32_t { kBalPlus = 0, kBalMinus = 1 };

namespace BaltypeLimits {

enum Limit : int32_t {
  kMaxQuantityWhole = 3,
  kMaxQuantityFraction = 4,
  kMaxMoneyFraction = 6,
  kMoneyPlaces = 8,
  kQuantityPlaces = 10,
  kMaxHoursFraction = 11,
  kMaxMinutes = 12,
};

enum FloatLimit : int32_t { kMaxMoney = 1, kMaxQuantity = 2 };

constexpr uint32_t GetLimit(Limit limit) {
  switch (limit) {
    case kMaxQuantityWhole: return 16'777'215;
    case kMaxQuantityFraction:
    case kMaxHoursFraction: return 99'999;
    case kMaxMoneyFraction: return 99;
    case kMoneyPlaces: return 2;
    case kQuantityPlaces: return 5;
    case kMaxMinutes: return 59;
  }
  return 0;
}

constexpr double GetFloatLimit(FloatLimit limit) {
  return limit == kMaxMoney ? 4294967295.99 : 16777215.99999;
}

// The decimal places of a kind.
constexpr int GetPlaces(BalKind kind) {
  return static_cast<int>(GetLimit(kind == kBalMoney ? kMoneyPlaces : kQuantityPlaces));
}

}  // namespace BaltypeLimits

// The magnitude of an amount, as it is written.
struct BalParts {
  uint64_t whole;
  uint64_t fraction;  // Hundredths of money, hundred-thousandths of a quantity.
  BalKind kind;
};

#pragma pack(push, 1)

struct BalTypeLegacy_6Bytes;

// Trivially copyable, and stored as it stands in memory: the flags byte, then the value.
class VXBASEKIT_API BalType {
 public:
  enum Flag : uint8_t {
    kQuantity = 0x01,
    kError = 0x04,
    kPercent = 0x08,
    kEmpty = 0x10,         // Nothing was entered.
    kCountsAsZero = 0x20,  // Whatever the bytes of the value are.
  };

  // Zero money (flags 0x20).
  constexpr BalType() = default;

  // Flags 0x20, 0x30 and 0x24, each plus 0x01 for a quantity.
  static constexpr BalType Zero(BalKind kind = kBalMoney) { return {kind, kCountsAsZero, {}}; }
  static constexpr BalType Empty(BalKind kind = kBalMoney) { return {kind, kCountsAsZero | kEmpty, {}}; }
  static constexpr BalType Error(BalKind kind = kBalMoney) { return {kind, kCountsAsZero | kError, {}}; }

  // An amount as people write it: the sign may lead or trail, spaces and grouping separators (whichever of
  // ',' and '.' is not the decimal separator) are passed over, and a quantity that ends in '%' is a percent.
  // A blank text gives an empty amount, and one that is no number an error.
  static BalType String2Dollar(std::string_view text, char decimalSeparator = '.');
  static BalType String2Qty(std::string_view text, char decimalSeparator = '.');

  constexpr uint8_t GetFlags() const { return m_flags; }
  constexpr BalKind GetKind() const { return IsQuantity() ? kBalQuantity : kBalMoney; }
  constexpr bool IsQuantity() const { return (m_flags & kQuantity) != 0; }
  constexpr bool IsError() const { return (m_flags & kError) != 0; }
  constexpr bool IsPercent() const { return (m_flags & kPercent) != 0; }
  constexpr bool IsEmpty() const { return (m_flags & kEmpty) != 0; }

  // The number as it is written: 8 for 8 %.
  constexpr VXDecimal64 GetValue() const {
    return (m_flags & (kEmpty | kCountsAsZero)) != 0 && !m_value.IsZero() ? VXDecimal64() : m_value;
  }

  // True when the value is zero or counts as zero.
  constexpr bool IsZero() const { return GetValue().IsZero(); }
  // Below zero.
  constexpr bool IsNegative() const { return GetValue().GetUnits() < 0; }
  // Without a minus sign: zero is positive until SetNegative is called on it.
  constexpr bool IsPositive() const { return !GetValue().HasMinusSign(); }

  constexpr BalParts Decompose() const {
    constexpr uint64_t kUnitsPerCent = VXDecimal64::kUnitsPerOne / 100;
    const uint64_t magnitude = GetValue().GetMagnitude();
    const uint64_t units = magnitude % VXDecimal64::kUnitsPerOne;
    return {magnitude / VXDecimal64::kUnitsPerOne, IsQuantity() ? units : units / kUnitsPerCent, GetKind()};
  }

  // These change one thing and keep the rest.
  constexpr void SetPositive() { m_value = GetValue().WithMinusSign(false); }
  constexpr void SetNegative() { m_value = GetValue().WithMinusSign(true); }
  constexpr void SetPercent(bool percent = true) {
    m_flags = percent ? m_flags | kPercent : m_flags & ~kPercent;
  }
  constexpr void SetError() { m_flags |= kError; }
  // Marks an amount that the database holds as "in error".
  constexpr void SetErrorDBReadError() { SetError(); }

  // These replace the whole amount, flags and sign included. A fraction of a whole or more is carried.
  void Compose(uint64_t whole, uint64_t fraction, BalKind kind);
  void SetFromDecimal(VXDecimal64 value, BalKind kind);
  void SetFromDecimalWithoutLimitChecking(VXDecimal64 value, BalKind kind);
  void SetFromLegacy6Bytes(const BalTypeLegacy_6Bytes& legacy);

 private:
  constexpr BalType(BalKind kind, int flags, VXDecimal64 value)
      : m_flags(static_cast<uint8_t>(kind == kBalMoney ? flags : flags | kQuantity)), m_value(value) {}

  uint8_t m_flags = kCountsAsZero;
  VXDecimal64 m_value;
};

// The form in which older records hold an amount. It has room for every amount within the limits; one that
// does not fit is stored as an error.
struct VXBASEKIT_API BalTypeLegacy_6Bytes {
  void SetFromBal(const BalType& amount);

  uint32_t low = 0;   // Bits 0 to 31 of the magnitude, counted in the last place of the kind.
  uint16_t high = 0;  // Bits 0 to 8: the rest of the magnitude. Bit 9: minus. Bits 10 to 15: the flags.
};

#pragma pack(pop)

static_assert(sizeof(BalType) == 9 && alignof(BalType) == 1);
static_assert(sizeof(BalTypeLegacy_6Bytes) == 6 && alignof(BalTypeLegacy_6Bytes) == 1);

// Making amounts. The fraction is in hundredths for money and in hundred-thousandths for a quantity.
VXBASEKIT_API BalType BalCreate(BalSign sign, uint64_t whole, uint64_t fraction);
VXBASEKIT_API BalType QntyCreate(BalSign sign, uint64_t whole, uint64_t fraction, bool percent = false);
VXBASEKIT_API BalType BalType_ONE_QUANTITY();

// Doubles are read at 15 significant digits, so 1.005 is rounded to the money 1.01. Without a kind, the value
// is rounded to 5 places, and is a quantity when it needs more than 2 of them and fits one, else money.
VXBASEKIT_API BalType Double2Bal(double value, BalKind kind);
VXBASEKIT_API BalType Double2Bal(double value);
// The same choice of kind for a decimal.
VXBASEKIT_API BalType Decimal2Bal(VXDecimal64 value);
// The nearest double. It cannot carry the error flag: ask IsError first.
VXBASEKIT_API double Bal2Double(const BalType& amount);

// The same written number in the other kind. The empty, error and percent flags stay.
VXBASEKIT_API BalType Bal2Qnty(const BalType& amount);
VXBASEKIT_API BalType Qnty2Bal(const BalType& amount);

// All flags stay.
VXBASEKIT_API BalType BalNegate(const BalType& amount);
VXBASEKIT_API BalType BalAbs(const BalType& amount);

// Money when both are money, else a quantity; empty when both are empty. The result is a percent when both
// are, and when it would otherwise lose places (1 + 9.9755 % is 109.9755 %).
VXBASEKIT_API BalType BalAdd(const BalType& a, const BalType& b);
VXBASEKIT_API BalType BalSubtract(const BalType& a, const BalType& b);

// a * b, as money and as a quantity.
VXBASEKIT_API BalType BalMultiply(const BalType& a, const BalType& b);
VXBASEKIT_API BalType BalMultiplyQnty(const BalType& a, const BalType& b);
// a / b, in the kind of a.
VXBASEKIT_API BalType BalDivide(const BalType& a, const BalType& b);
// a * b / c, as money and as a quantity.
VXBASEKIT_API BalType BalScale(const BalType& a, const BalType& b, const BalType& c);
VXBASEKIT_API BalType QtyScale(const BalType& a, const BalType& b, const BalType& c);

// -1, 0 or 1 by what the amounts count as, whatever their kinds and error flags. Unless `emptyIsZero`, an
// empty amount comes just before zero.
VXBASEKIT_API int BalPickyCompare(const BalType& a, const BalType& b, bool emptyIsZero);
VXBASEKIT_API int16_t BalPickyCompareLegacy6Bytes(const BalTypeLegacy_6Bytes& a,
                                                  const BalTypeLegacy_6Bytes& b, bool emptyIsZero);

inline bool operator==(const BalType& a, const BalType& b) { return BalPickyCompare(a, b, true) == 0; }
inline std::weak_ordering operator<=>(const BalType& a, const BalType& b) {
  return BalPickyCompare(a, b, true) <=> 0;
}
