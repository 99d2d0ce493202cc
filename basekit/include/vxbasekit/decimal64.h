// VXDecimal64: the exact decimal number inside every amount, and the ways into it from text and from doubles.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "vxbasekit/export.h"

// 10 to the power `exponent`, which is 0 to 19.
constexpr uint64_t PowerOfTen(int exponent) {
  uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

#pragma pack(push, 1)

// A sign bit and a 63-bit count of hundred-thousandths ("units"), so up to 92233720368547.75807. The eight
// bytes are stored in records as one number. Zero can be given a minus sign and still equals zero.
//
// Whatever rounds, rounds once, and halves go away from zero.
class VXBASEKIT_API VXDecimal64 {
 public:
  static constexpr int kPlaces = 5;
  static constexpr int64_t kUnitsPerOne = 100'000;

  constexpr VXDecimal64() = default;

  // `units` must not be INT64_MIN.
  static constexpr VXDecimal64 FromUnits(int64_t units) {
    return VXDecimal64(units < 0 ? kSignBit | static_cast<uint64_t>(-units) : static_cast<uint64_t>(units));
  }

  // A number such as "-12.5", "+.25" or "7.", rounded to `places` (0 to 5). Nothing for any other text, and
  // for a number that does not fit.
  static std::optional<VXDecimal64> FromText(std::string_view text, int places = kPlaces);

  // `value` as CutDouble reads it, rounded to `places` (0 to 5). Nothing when CutDouble gives nothing.
  static std::optional<VXDecimal64> FromDouble(double value, int places = kPlaces);

  constexpr uint64_t GetMagnitude() const { return m_bits & ~kSignBit; }
  constexpr int64_t GetUnits() const {
    const auto magnitude = static_cast<int64_t>(GetMagnitude());
    return HasMinusSign() ? -magnitude : magnitude;
  }

  constexpr bool IsZero() const { return GetMagnitude() == 0; }
  constexpr bool HasMinusSign() const { return (m_bits & kSignBit) != 0; }
  constexpr VXDecimal64 WithMinusSign(bool minus) const {
    return VXDecimal64(GetMagnitude() | (minus ? kSignBit : 0));
  }

  friend constexpr bool operator==(VXDecimal64 a, VXDecimal64 b) { return a.GetUnits() == b.GetUnits(); }
  friend constexpr std::weak_ordering operator<=>(VXDecimal64 a, VXDecimal64 b) {
    return a.GetUnits() <=> b.GetUnits();
  }

 private:
  static constexpr uint64_t kSignBit = uint64_t{1} << 63;

  constexpr explicit VXDecimal64(uint64_t bits) : m_bits(bits) {}

  uint64_t m_bits = 0;
};

#pragma pack(pop)

static_assert(sizeof(VXDecimal64) == 8 && alignof(VXDecimal64) == 1);

// The leading digits of a number's magnitude.
struct CutDecimal {
  uint64_t digits;  // The decimal point left out.
  bool isExact;     // Only zeros were cut off.
};

// Reads `value` at 15 significant digits, which recovers the decimal that it was made from (1.005, not
// 1.00499999999999989), and cuts its magnitude after `places` decimals. Nothing for infinities, for NaN and
// when the digits need more than 63 bits.
VXBASEKIT_API std::optional<CutDecimal> CutDouble(double value, int places);
