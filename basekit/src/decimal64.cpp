#include "vxbasekit/decimal64.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr uint64_t kMaxMagnitude = std::numeric_limits<int64_t>::max();
constexpr int kSignificantDigits = std::numeric_limits<double>::digits10;

bool IsAllDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// False when the number no longer fits.
bool AppendDigit(uint64_t& number, char digit) {
  const auto value = static_cast<uint64_t>(digit - '0');
  if (number > (kMaxMagnitude - value) / 10) return false;
  number = number * 10 + value;
  return true;
}

char DigitAt(std::string_view digits, int index) { return index < std::ssize(digits) ? digits[index] : '0'; }

// `digits` has `places` decimals, and `nextDigit` followed them.
std::optional<VXDecimal64> Rounded(bool minus, uint64_t digits, uint64_t nextDigit, int places) {
  const uint64_t scale = PowerOfTen(VXDecimal64::kPlaces - places);
  if (nextDigit >= 5) ++digits;
  if (digits > kMaxMagnitude / scale) return std::nullopt;
  const auto units = static_cast<int64_t>(digits * scale);
  return VXDecimal64::FromUnits(minus ? -units : units);
}

}  // namespace

std::optional<VXDecimal64> VXDecimal64::FromText(std::string_view text, int places) {
  const bool minus = text.starts_with('-');
  if (minus || text.starts_with('+')) text.remove_prefix(1);

  const std::string_view whole = text.substr(0, text.find('.'));
  const std::string_view fraction = text.substr(std::min(whole.size() + 1, text.size()));
  if ((whole.empty() && fraction.empty()) || !IsAllDigits(whole) || !IsAllDigits(fraction))
    return std::nullopt;

  uint64_t digits = 0;
  for (const char digit : whole) {
    if (!AppendDigit(digits, digit)) return std::nullopt;
  }
  for (int place = 0; place < places; ++place) {
    if (!AppendDigit(digits, DigitAt(fraction, place))) return std::nullopt;
  }
  return Rounded(minus, digits, DigitAt(fraction, places) - '0', places);
}

std::optional<VXDecimal64> VXDecimal64::FromDouble(double value, int places) {
  const std::optional<CutDecimal> cut = CutDouble(value, places + 1);
  if (!cut) return std::nullopt;
  return Rounded(value < 0, cut->digits / 10, cut->digits % 10, places);
}

std::optional<CutDecimal> CutDouble(double value, int places) {
  if (!std::isfinite(value)) return std::nullopt;

  // "d.dddddddddddddde+xx". The first digit is then moved onto the point, so that all stand together.
  char text[32];
  const char* end = std::to_chars(text, std::end(text), std::fabs(value), std::chars_format::scientific,
                                  kSignificantDigits - 1)
                        .ptr;
  text[1] = text[0];
  const std::string_view significand(text + 1, kSignificantDigits);
  const char* exponentSign = significand.data() + significand.size() + 1;
  int exponent = 0;
  std::from_chars(exponentSign + (*exponentSign == '+'), end, exponent);

  const int kept = std::max(0, exponent + 1 + places);
  uint64_t digits = 0;
  for (int i = 0; i < kept; ++i) {
    if (!AppendDigit(digits, DigitAt(significand, i))) return std::nullopt;
  }
  return CutDecimal{digits, significand.find_first_not_of('0', kept) == std::string_view::npos};
}
