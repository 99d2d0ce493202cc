#include "vxtools/values/money_text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "values/shown_amount.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_lists.h"

namespace {

constexpr int16_t kAmountTextList = 1350;
constexpr uint16_t kErrorAmountText = 1;

constexpr size_t kQuantityTextSize = kMoneyTextSize - 1;
constexpr int kMoneyPlaces = BaltypeLimits::GetPlaces(kBalMoney);
constexpr int kDigitsPerGroup = 3;
constexpr int kTimePlaces = 2;
constexpr uint64_t kMinutesPerHour = 60;

// The magnitude on its way to the digits that are shown.
struct Number {
  explicit Number(const BalParts& parts)
      : whole(parts.whole),
        fraction(parts.fraction),
        places(BaltypeLimits::GetPlaces(parts.kind)),
        fewestPlaces(parts.kind == kBalMoney ? places : 0) {}

  // The fraction becomes `value`, less the wholes that it holds.
  void Carry(uint64_t value, uint64_t perWhole) {
    whole += value / perWhole;
    fraction = value % perWhole;
  }

  // Adds half of the last of `kept` places.
  void AddHalf(int kept) { Carry(fraction + PowerOfTen(places - kept) / 2, PowerOfTen(places)); }

  void CutTo(int kept) {
    fraction /= PowerOfTen(places - kept);
    places = kept;
    fewestPlaces = std::min(fewestPlaces, kept);
  }

  bool IsZero() const { return whole == 0 && fraction == 0; }

  void DropTrailingZeros() {
    for (; places > fewestPlaces && fraction % 10 == 0; --places) fraction /= 10;
  }

  uint64_t whole;
  uint64_t fraction;
  int places;
  int fewestPlaces;  // Shown even when they are zeros.
  bool fractionIsMinutes = false;
};

void ToThousands(Number& number) {
  constexpr uint64_t kThousand = PowerOfTen(kThousandsPlaces);
  number.fraction = (number.whole % kThousand * PowerOfTen(number.places) + number.fraction) / kThousand;
  number.whole /= kThousand;
}

void RoundToWhole(Number& number, bool isQuantity) {
  // Rounding must not show a quantity that cannot exist.
  if (!isQuantity || number.whole != GetLimit(BaltypeLimits::kMaxQuantityWhole)) number.AddHalf(0);
  number.CutTo(0);
}

void RoundAsTime(Number& number, MoneyOptions options) {
  if (!(options & kMoneyTimeInMinutes) && PreferencesOrDefaults().GetTimeFormatA() != 0) {
    number.AddHalf(kTimePlaces);
  } else {
    const uint64_t perMinute = PowerOfTen(number.places - kTimePlaces);
    const double hours =
        static_cast<double>(number.fraction) / static_cast<double>(PowerOfTen(number.places));
    const double minutes = hours * kMinutesPerHour + 0.5;
    number.Carry(static_cast<uint64_t>(static_cast<double>(perMinute) * minutes),
                 kMinutesPerHour * perMinute);
    number.fractionIsMinutes = true;
  }
  number.fewestPlaces = kTimePlaces;
  number.CutTo(kTimePlaces);
}

Number ShownNumber(const BalType& amount, MoneyOptions options) {
  Number number(amount.Decompose());
  if (ShowsThousands(amount, options)) ToThousands(number);
  if (options & kMoneyNoFraction) {
    RoundToWhole(number, amount.IsQuantity());
    return number;
  }

  const bool alwaysOneDecimal = (options & kMoneyInThousands) || (amount.IsPercent() && number.fraction == 0);
  if (alwaysOneDecimal) {
    number.fewestPlaces = 1;
  } else if ((options & kMoneyAtLeastTwoDecimals) && !amount.IsPercent()) {
    number.fewestPlaces = kMoneyPlaces;
  }

  // Money with one decimal is cut, not rounded.
  if ((options & kMoneyInThousands) || ((options & kMoneyOneDecimal) && amount.IsQuantity()))
    number.AddHalf(1);
  if (options & kMoneyTime) {
    RoundAsTime(number, options);
  } else if (alwaysOneDecimal || (options & kMoneyOneDecimal)) {
    number.CutTo(1);
  }
  number.DropTrailingZeros();
  return number;
}

// A text that is written from its end, as digits come.
class BackwardText {
 public:
  void Prepend(char c) { *--m_first = c; }
  void Prepend(std::string_view text) { m_first = std::copy_backward(text.begin(), text.end(), m_first); }

  // Writes the last digit of `number` and takes it off.
  void PrependLastDigit(uint64_t& number) {
    Prepend(static_cast<char>('0' + number % 10));
    number /= 10;
  }

  std::string_view View() const { return {m_first, std::end(m_room)}; }

 private:
  // Twenty digits, their separators, a percent sign, two parentheses and the symbol fit with room to spare.
  char m_room[40 + sizeof VXSystemMetrics::currencySymbol];
  char* m_first = std::end(m_room);
};

void PrependNumber(BackwardText& text, Number number, MoneyOptions options, const VXSystemMetrics& metrics) {
  for (int place = 0; place < number.places; ++place) text.PrependLastDigit(number.fraction);
  if (number.places > 0)
    text.Prepend(number.fractionIsMinutes ? metrics.timeSeparator : metrics.decimalSeparator);

  const bool grouped = !(options & kMoneyNoGrouping) && metrics.groupingSeparator != '\0';
  const int fewestDigits = (options & kMoneyTime) && (options & kMoneyTwoDigitHours) ? 2 : 1;
  for (int digits = 0; number.whole > 0 || digits < fewestDigits; ++digits) {
    if (grouped && digits > 0 && digits % kDigitsPerGroup == 0) text.Prepend(metrics.groupingSeparator);
    text.PrependLastDigit(number.whole);
  }
}

void WriteAmount(BackwardText& text, const BalType& amount, MoneyOptions options) {
  const VXSystemMetrics& metrics = VXGetSystemMetrics();
  const Number number = ShownNumber(amount, options);
  // An amount is never minus zero, so one that rounds to nothing shows no sign either.
  const bool negative = amount.IsNegative() && !number.IsZero();
  const bool trailingMinus = negative && (options & kMoneyTrailingMinus);
  const bool parentheses = negative && !trailingMinus && (options & kMoneyNegativeInParentheses);

  if (trailingMinus) text.Prepend('-');
  if (parentheses) text.Prepend(')');
  if (amount.IsPercent()) text.Prepend('%');
  PrependNumber(text, number, options, metrics);
  if (options & kMoneyCurrencySymbol) text.Prepend(metrics.currencySymbol);
  if (negative && !trailingMinus) text.Prepend(parentheses ? '(' : '-');
}

}  // namespace

char* StoreWholeOrEmpty(char* dst, size_t size, std::string_view text) {
  if (size > 0) dst[text.copy(dst, text.size() < size ? text.size() : 0)] = '\0';
  return dst;
}

char* Money2StrNoCurrency_s(char* dst, size_t size, const BalType& amount, MoneyOptions options) {
  if (amount.IsError())
    return StoreWholeOrEmpty(dst, size, GetVXWinString(kAmountTextList, kErrorAmountText));
  BackwardText text;
  if (ShowsNumber(amount, options)) WriteAmount(text, WithSignOptions(amount, options), options);
  return StoreWholeOrEmpty(dst, size, text.View());
}

char* Money2Str_s(char* dst, size_t size, const BalType& amount, MoneyOptions options) {
  return Money2StrNoCurrency_s(dst, size, amount, options);
}

char* Money2StrNoCurrency(char* dst, const BalType& amount, MoneyOptions options) {
  return Money2StrNoCurrency_s(dst, amount.IsQuantity() ? kQuantityTextSize : kMoneyTextSize, amount,
                               options);
}

char* Money2Str(char* dst, const BalType& amount, MoneyOptions options) {
  return Money2StrNoCurrency(dst, amount, options);
}

char* MoneyRange2Str(char* dst, const BalType& low, const BalType& high, MoneyOptions options) {
  constexpr std::string_view kJoint = " to ";
  static_assert(2 * kMoneyTextSize + kJoint.size() <= kMoneyRangeTextSize);

  char* end = dst + std::strlen(Money2Str(dst, low, options));
  Money2Str(std::ranges::copy(kJoint, end).out, high, options);
  return dst;
}
