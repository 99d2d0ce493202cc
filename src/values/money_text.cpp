#include "vxtools/values/money_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <iterator>
#include <string_view>

#include "values/shown_amount.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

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

// The options that change which digits are shown.
constexpr MoneyOptions kDigitOptions = kMoneyNoFraction | kMoneyOneDecimal | kMoneyInThousands | kMoneyTime;

Number ShownNumber(const BalType& amount, MoneyOptions options) {
  Number number(amount.Decompose());
  // As nearly every list shows money: with its two decimals, which nothing below would change.
  if (!amount.IsQuantity() && !amount.IsPercent() && !(options & kDigitOptions)) return number;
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

// "00" to "99", so that digits are written two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last `count` digits of `number`, leading zeros included, just before `end`, and answers where
// they begin. Inlined, so that a fixed count unrolls.
[[gnu::always_inline]] inline char* DigitsBefore(char* end, uint64_t number, int count) {
  for (; count >= 2; count -= 2, number /= 100) {
    const auto pair = static_cast<size_t>(number % 100);
    end -= 2;
    end[0] = kDigitPairs[2 * pair];
    end[1] = kDigitPairs[2 * pair + 1];
  }
  if (count == 1) *--end = static_cast<char>('0' + number % 10);
  return end;
}

// 1 for 0.
int DigitCount(uint64_t number) {
  static constexpr auto kPowersOfTen = [] {
    std::array<uint64_t, 20> powers{};
    for (size_t i = 0; i < powers.size(); ++i) powers[i] = PowerOfTen(static_cast<int>(i));
    return powers;
  }();
  // log10(2) is about 1233 / 4096, which puts the guess at the count or one above it.
  const int guess = (std::bit_width(number | 1) * 1233) >> 12;
  return guess + ((number | 1) >= kPowersOfTen[guess]);
}

// A text that is written from its end, as digits come. Each function works on a copy of the position: a
// character that is written might otherwise be the position itself, which would be read again after every
// digit.
class BackwardText {
 public:
  void Prepend(char c) { *--m_first = c; }
  void Prepend(std::string_view text) { m_first = std::copy_backward(text.begin(), text.end(), m_first); }

  // Writes the last `count` digits of `number`, leading zeros included.
  void PrependDigits(uint64_t number, int count) { m_first = DigitsBefore(m_first, number, count); }

  // Writes `number` in chunks of `kChunkDigits`, each after a `separator` unless that is NUL, and at least
  // `fewest` digits in all.
  template <int kChunkDigits>
  void PrependWhole(uint64_t number, int fewest, char separator) {
    constexpr uint64_t kChunk = PowerOfTen(kChunkDigits);
    char* first = m_first;
    for (; number >= kChunk; number /= kChunk) {
      first = DigitsBefore(first, number % kChunk, kChunkDigits);
      if (separator != '\0') *--first = separator;
      fewest = 1;  // There are more digits to come.
    }
    m_first = DigitsBefore(first, number, std::max(DigitCount(number), fewest));
  }

  std::string_view View() const { return {m_first, std::end(m_room)}; }

 private:
  // Twenty digits, their separators, a percent sign, two parentheses and the symbol fit with room to spare.
  char m_room[40 + sizeof VXSystemMetrics::currencySymbol];
  char* m_first = std::end(m_room);
};

void PrependNumber(BackwardText& text, const Number& number, MoneyOptions options,
                   const VXSystemMetrics& metrics) {
  text.PrependDigits(number.fraction, number.places);
  if (number.places > 0)
    text.Prepend(number.fractionIsMinutes ? metrics.timeSeparator : metrics.decimalSeparator);

  const int fewestDigits = (options & kMoneyTime) && (options & kMoneyTwoDigitHours) ? 2 : 1;
  if (!(options & kMoneyNoGrouping) && metrics.groupingSeparator != '\0') {
    text.PrependWhole<kDigitsPerGroup>(number.whole, fewestDigits, metrics.groupingSeparator);
  } else {
    text.PrependWhole<2>(number.whole, fewestDigits, '\0');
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

// Money with its own sign and two decimals, grouped or not: what nearly every list and report shows. Below a
// billion, the text that WriteAmount gives is written straight into `dst`.
bool IsPlainMoney(const BalType& amount, MoneyOptions options) {
  return (options & ~kMoneyNoGrouping) == 0 && !amount.IsQuantity() && !amount.IsPercent() &&
         !amount.IsError() && !amount.IsEmpty();
}

// "000" to "999", each as the four bytes that begin with its digits, so that a group is one load and one
// store. Texts are built in the machine's byte order, which the store keeps.
static_assert(std::endian::native == std::endian::little);
constexpr auto kDigitTriples = [] {
  std::array<uint32_t, 1000> triples{};
  for (uint32_t i = 0; i < triples.size(); ++i)
    triples[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
  return triples;
}();

void Store4(char* at, uint32_t bytes) { std::memcpy(at, &bytes, sizeof bytes); }

// Nearly all money has at most three groups of digits.
constexpr uint64_t kPlainWholeLimit = PowerOfTen(3 * kDigitsPerGroup);

// Anything but short plain money, and the first amount of the process. Apart, so that the short road keeps
// no frame for the general one.
[[gnu::noinline]] char* StoreShownAmount(char* dst, size_t size, const BalType& amount, MoneyOptions options);

// The process has one record of metrics, so where it lies is asked once, by the first amount: a call for
// every amount, into the host's library, took a quarter of the time. Its fields are read afresh each time.
constinit std::atomic<const VXSystemMetrics*> g_metrics = nullptr;

// Every store is of four bytes and made whatever the amount, and a group that the number does not have is
// stored where the next one overwrites it: so the digits take no jump that depends on them, which the
// processor would mispredict for amounts in no order. No store goes beyond the text's NUL. Every other amount
// goes on to the general writer.
[[gnu::always_inline]] inline char* StoreMoney(char* dst, size_t size, const BalType& amount,
                                               MoneyOptions options) {
  constexpr uint32_t kGroup = PowerOfTen(kDigitsPerGroup);
  const VXSystemMetrics* const metrics = g_metrics.load(std::memory_order_relaxed);
  const BalParts parts = amount.Decompose();
  if (!IsPlainMoney(amount, options) || !metrics || parts.whole >= kPlainWholeLimit)
    return StoreShownAmount(dst, size, amount, options);

  const uint32_t separator =
      (options & kMoneyNoGrouping) ? 0 : static_cast<unsigned char>(metrics->groupingSeparator);
  const uint32_t decimalSeparator = static_cast<unsigned char>(metrics->decimalSeparator);
  const bool negative = amount.IsNegative() && (parts.whole != 0 || parts.fraction != 0);

  // Each quotient is taken from the whole, so that neither waits for the other.
  const auto whole = static_cast<uint32_t>(parts.whole);
  const uint32_t thousands = whole / kGroup;
  const uint32_t millions = whole / (kGroup * kGroup);
  const uint32_t units = whole - kGroup * thousands;
  const uint32_t middle = thousands - kGroup * millions;
  const int higherGroups = (thousands != 0) + (millions != 0);
  const uint32_t leading = millions != 0 ? millions : thousands != 0 ? middle : units;
  const int leadingDigits = 1 + (leading >= 10) + (leading >= 100);
  const int groupWidth = kDigitsPerGroup + (separator != 0);
  const size_t length = size_t{negative} + leadingDigits + higherGroups * groupWidth + 1 + kMoneyPlaces;
  if (length >= size) return StoreWholeOrEmpty(dst, size, {});

  const int separatorShift = separator != 0 ? 8 : 0;
  char* at = dst;
  Store4(at, '-');
  at += negative;
  Store4(at, kDigitTriples[leading] >> (8 * (kDigitsPerGroup - leadingDigits)));
  at += leadingDigits;
  Store4(at, kDigitTriples[middle] << separatorShift | separator);
  at += higherGroups > 1 ? groupWidth : 0;
  Store4(at, kDigitTriples[units] << separatorShift | separator);
  at += higherGroups > 0 ? groupWidth : 0;
  // "0dd" and its zero byte, with the decimal separator over the "0": the text's end and its NUL.
  Store4(at, (kDigitTriples[parts.fraction] & ~uint32_t{0xFF}) | decimalSeparator);
  return dst;
}

char* StoreShownAmount(char* dst, size_t size, const BalType& amount, MoneyOptions options) {
  if (!g_metrics.load(std::memory_order_relaxed))
    g_metrics.store(&VXGetSystemMetrics(), std::memory_order_relaxed);
  if (amount.IsError())
    return StoreWholeOrEmpty(dst, size, GetVXWinString(kAmountErrorList, AmountErrorTexts::kOverflow));
  BackwardText text;
  if (ShowsNumber(amount, options)) {
    // The amount is copied only when an option changes its sign: reading the value of a packed copy that was
    // just written stalls for longer than the rest of the text takes.
    if (options & kMoneySignOptions) {
      WriteAmount(text, WithSignOptions(amount, options), options);
    } else {
      WriteAmount(text, amount, options);
    }
  }
  return StoreWholeOrEmpty(dst, size, text.View());
}

}  // namespace

char* StoreWholeOrEmpty(char* dst, size_t size, std::string_view text) {
  if (size > 0) dst[text.copy(dst, text.size() < size ? text.size() : 0)] = '\0';
  return dst;
}

char* Money2StrNoCurrency_s(char* dst, size_t size, const BalType& amount, MoneyOptions options) {
  return StoreMoney(dst, size, amount, options);
}

char* Money2Str_s(char* dst, size_t size, const BalType& amount, MoneyOptions options) {
  return StoreMoney(dst, size, amount, options);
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
