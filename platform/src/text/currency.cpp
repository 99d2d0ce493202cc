/*
 * Formats a decimal number given as text into a currency amount, working on its digit characters
 * throughout. The entry function checks the arguments, then CurrencyText takes off the sign, has
 * the rest rounded to one run of digits without a point, and fills a pattern with symbol and
 * number. That run ends in exactly NumDigits decimals, which is how NumberText finds the point
 * again.
 */
#include "vxplatform/text/currency.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "text/locale_text.h"
#include "vxplatform/errors.h"

namespace {

using Platform::FailWith;
using Platform::HandOutText;

constexpr UINT kMaxDecimals = 9;

// '$' stands for the symbol and 'n' for the number.
constexpr std::string_view kPositivePatterns[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kNegativePatterns[] = {"($n)", "-$n",  "$-n",   "$n-",  "(n$)", "-n$",
                                                  "n-$",  "n$-",  "-n $",  "-$ n", "n $-", "$ n-",
                                                  "$ -n", "n- $", "($ n)", "(n $)"};

// The two orders index the pattern tables later, so they must be in range here.
bool IsValid(const CURRENCYFMTA* format) {
  return format && format->NumDigits <= kMaxDecimals && format->LeadingZero <= 1 && format->lpDecimalSep &&
         format->lpThousandSep && format->lpCurrencySymbol &&
         format->NegativeOrder < std::size(kNegativePatterns) &&
         format->PositiveOrder < std::size(kPositivePatterns);
}

// Trailing nines turn to zeros and the digit before them goes up: 199 becomes 200. With nothing
// but nines a 1 goes in front: 999 becomes 1000.
void Increment(std::string& digits) {
  const auto last = std::find_if(digits.rbegin(), digits.rend(), [](char digit) { return digit != '9'; });
  std::fill(digits.rbegin(), last, '0');
  if (last == digits.rend()) {
    digits.insert(0, 1, '1');
  } else {
    ++*last;
  }
}

// The digits of an unsigned number rounded to `places` decimals, without the point. Nothing for another text.
std::optional<std::string> RoundedDigits(std::string_view number, size_t places) {
  const size_t wholeLength = std::min(number.find('.'), number.size());
  std::string digits(number);
  // Erases nothing when there is no point. A second point stays and fails the digit check.
  digits.erase(wholeLength, 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;

  const size_t kept = wholeLength + places;
  // Halves round away from zero. For 12.345 and two places, kept is 4 and digits[4] is 5, so 1234
  // becomes 1235.
  const bool roundUp = kept < digits.size() && digits[kept] >= '5';
  digits.resize(kept, '0');
  if (roundUp) Increment(digits);
  return digits;
}

std::string Grouped(std::string_view whole, const CURRENCYFMTA& format) {
  const std::string sizes = std::to_string(format.Grouping);
  std::string text(whole);
  size_t ungrouped = whole.size();
  for (size_t group = 0;; ++group) {
    // The decimal digits of Grouping are the group sizes from the right, and the last one repeats:
    // 1234567 becomes 1,234,567 with 3 and 12,34,567 with 32. A 0 ends the grouping.
    const size_t size = sizes[std::min(group, sizes.size() - 1)] - '0';
    if (size == 0 || size >= ungrouped) return text;
    ungrouped -= size;
    text.insert(ungrouped, format.lpThousandSep);
  }
}

std::string NumberText(std::string_view digits, const CURRENCYFMTA& format) {
  const std::string_view fraction = digits.substr(digits.size() - format.NumDigits);
  std::string_view whole = digits.substr(0, digits.size() - format.NumDigits);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  // With two decimals, 0.5 gives 0.50 or, without LeadingZero, .50.
  if (whole.empty() && (format.LeadingZero || fraction.empty())) whole = "0";

  std::string text = Grouped(whole, format);
  if (!fraction.empty()) text.append(format.lpDecimalSep).append(fraction);
  return text;
}

std::optional<std::string> CurrencyText(std::string_view value, const CURRENCYFMTA& format) {
  const bool minus = value.starts_with('-');
  const std::optional<std::string> digits = RoundedDigits(value.substr(minus), format.NumDigits);
  if (!digits) return std::nullopt;

  // Decided after rounding, so -0.001 with two decimals shows no minus sign.
  const bool negative = minus && digits->find_first_not_of('0') != std::string::npos;
  std::string text;
  for (const char c :
       negative ? kNegativePatterns[format.NegativeOrder] : kPositivePatterns[format.PositiveOrder]) {
    switch (c) {
      case '$': text += format.lpCurrencySymbol; break;
      case 'n': text += NumberText(*digits, format); break;
      default: text += c;
    }
  }
  return text;
}

}  // namespace

int GetCurrencyFormatA(LCID locale, DWORD flags, const char* value, const CURRENCYFMTA* format, char* text,
                       int size) {
  if (locale != LOCALE_USER_DEFAULT || flags != 0 || !value || !IsValid(format) || size < 0 ||
      (size > 0 && !text)) {
    return FailWith(ERROR_INVALID_PARAMETER);
  }
  const std::optional<std::string> result = CurrencyText(value, *format);
  if (!result) return FailWith(ERROR_INVALID_PARAMETER);

  return HandOutText(*result, text, size);
}
