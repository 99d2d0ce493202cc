// The money texts in a currency's own format, which the platform lays out.

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "values/shown_amount.h"
#include "vxplatform/text/currency.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/values/currency_format.h"
#include "vxtools/values/money_text.h"
#include "vxtools/values/time_type.h"

namespace {

constexpr MoneyOptions kTimeOptions =
    kMoneyTime | kMoneyTimeInMinutes | kMoneyTwoDigitHours | kTimeAllowNegative | kTimeAllowSeconds;

// For each negative order, the one that is used when the options ask for another kind of sign.
constexpr UINT kWithTrailingMinus[] = {3, 3, 3, 3, 7, 7, 6, 7, 11, 11, 10, 11, 11, 13, 11, 10};
constexpr UINT kWithParentheses[] = {0, 0, 0, 0, 4, 4, 4, 4, 15, 14, 15, 14, 14, 15, 14, 15};

constexpr UINT kMoneyPlaces = BaltypeLimits::GetPlaces(kBalMoney);
constexpr UINT kQuantityPlaces = BaltypeLimits::GetPlaces(kBalQuantity);

// A magnitude as digits, of which the last `places` are decimals.
struct Digits {
  uint64_t value;
  int places;

  uint64_t Whole() const { return value / PowerOfTen(places); }
  uint64_t Fraction() const { return value % PowerOfTen(places); }
};

UINT SignificantPlaces(Digits digits) {
  for (; digits.places > 0 && digits.value % 10 == 0; --digits.places) digits.value /= 10;
  return std::min<UINT>(digits.places, kQuantityPlaces);
}

bool TrimsTrailingZeros(MoneyOptions options) {
  if (options & (kMoneyNoFraction | kMoneyKeepTrailingZeros | kMoneySkipTrimming)) return false;
  return (options & kMoneyAtLeastTwoDecimals) || !(options & (kMoneyInThousands | kMoneyOneDecimal));
}

UINT ShownPlaces(const BalType& amount, Digits digits, MoneyOptions options, UINT currencyPlaces) {
  const bool atLeastTwo = options & kMoneyAtLeastTwoDecimals;
  if (amount.IsQuantity() && TrimsTrailingZeros(options)) {
    return std::max(SignificantPlaces(digits), amount.IsPercent() ? 1 : atLeastTwo ? kMoneyPlaces : 0);
  }
  if (options & kMoneyNoFraction) return 0;
  if (options & kMoneyOneDecimal) return 1;
  if (amount.IsQuantity() && !atLeastTwo) return kQuantityPlaces;
  return (options & kMoneyInThousands) ? 1 : currencyPlaces;
}

UINT NegativeOrder(UINT order, MoneyOptions options) {
  if (order >= std::size(kWithTrailingMinus)) return order;
  if (options & kMoneyTrailingMinus) return kWithTrailingMinus[order];
  return (options & kMoneyNegativeInParentheses) ? kWithParentheses[order] : order;
}

// The currency's format as the options change it.
CURRENCYFMTA Layout(const CurrencyFormat& currency, const BalType& amount, Digits digits,
                    MoneyOptions options) {
  CURRENCYFMTA layout = currency.MakeCurrencyFormat();
  layout.NumDigits = *layout.lpDecimalSep ? ShownPlaces(amount, digits, options, layout.NumDigits) : 0;
  layout.NegativeOrder = NegativeOrder(layout.NegativeOrder, options);
  if (options & kMoneyNoGrouping) layout.lpThousandSep = "";
  if (!(options & kMoneyCurrencySymbol)) {
    layout.lpCurrencySymbol = "";
  } else if (!PreferencesOrDefaults().GetMultiCurrency()) {
    layout.lpCurrencySymbol = VXGetSystemMetrics().currencySymbol;
  }
  return layout;
}

char* WriteInCurrency(char* dst, size_t size, const BalType& amount, MoneyOptions options,
                      const CurrencyFormat& currency) {
  const Digits digits{amount.GetValue().GetMagnitude(),
                      VXDecimal64::kPlaces + (ShowsThousands(amount, options) ? kThousandsPlaces : 0)};
  char number[kCurrencyTextSize];
  *fmt::format_to(number, "{}{}.{:0{}}", amount.IsNegative() ? "-" : "", digits.Whole(), digits.Fraction(),
                  digits.places) = '\0';

  // Twenty digits, each in a group of its own, and the longest symbol.
  char text[128];
  const CURRENCYFMTA layout = Layout(currency, amount, digits, options);
  size_t length = ::GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, number, &layout, text, sizeof text);
  if (length == 0) return StoreWholeOrEmpty(dst, size, "");
  --length;
  if (amount.IsPercent()) text[length++] = '%';
  return StoreWholeOrEmpty(dst, size, {text, length});
}

}  // namespace

char* Money2StrWithCurrencyFormat_s(char* dst, size_t size, const BalType& amount, MoneyOptions options,
                                    const CurrencyFormat* format) {
  if (!format || !format->GetIsMultiCurrencyEnabled() || (options & kTimeOptions) ||
      !ShowsNumber(amount, options)) {
    return Money2StrNoCurrency_s(dst, size, amount, options);
  }
  BalType shown = WithSignOptions(amount, options);
  if (options & kMoneyAsQuantity) shown = Bal2Qnty(shown);
  // Money may be too large to be a quantity.
  if (shown.IsError()) return Money2StrNoCurrency_s(dst, size, shown, options);
  return WriteInCurrency(dst, size, shown, options, *format);
}

char* Money2StrWithCurrencyFormat(char* dst, const BalType& amount, MoneyOptions options,
                                  const CurrencyFormat* format) {
  return Money2StrWithCurrencyFormat_s(dst, kCurrencyTextSize, amount, options, format);
}
