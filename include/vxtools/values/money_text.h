// Amounts as every list, report and form shows them.
//
// Money has two decimals and a quantity only those that it needs: "1,234.50", "2.5", "3". A percent is a
// quantity, except that one with no fraction shows a zero decimal: "12.04%", "15.0%". An empty amount gives
// an empty text, and one in error the host's text for that. A text that does not fit is never cut, which
// would show another amount: it is left empty. Every function answers `dst`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"

class CurrencyFormat;

// Any of the bits below.
using MoneyOptions = uint32_t;

// What is shown, applied in this order.
inline constexpr MoneyOptions kMoneyBlankWhenZero = 0x01000000;
inline constexpr MoneyOptions kMoneyNegate = 0x00000004;
inline constexpr MoneyOptions kMoneyNegativeAsZero = 0x00001000;
inline constexpr MoneyOptions kMoneyAbsolute = 0x00000008;
inline constexpr MoneyOptions kMoneyInThousands = 0x00000080;  // With one decimal. A percent is not divided.

// How it is written. Of two that disagree, the first wins.
inline constexpr MoneyOptions kMoneyTrailingMinus = 0x00000002;
inline constexpr MoneyOptions kMoneyNegativeInParentheses = 0x00000040;
inline constexpr MoneyOptions kMoneyNoFraction = 0x00000001;
// One decimal. Money is cut to it, and a quantity rounded, which then drops it when it is 0; so does a
// percent that had a fraction: 12.04 % gives "12%", but 12 % "12.0%". In a currency's format every amount is
// rounded, and keeps its decimal.
inline constexpr MoneyOptions kMoneyOneDecimal = 0x00000200;
inline constexpr MoneyOptions kMoneyAtLeastTwoDecimals = 0x00000400;  // Not for a percent.
inline constexpr MoneyOptions kMoneyCurrencySymbol = 0x00002000;
inline constexpr MoneyOptions kMoneyNoGrouping = 0x00010000;

// Only in a currency's format.
inline constexpr MoneyOptions kMoneyAsQuantity = 0x00000800;
inline constexpr MoneyOptions kMoneyKeepTrailingZeros = 0x00004000;
inline constexpr MoneyOptions kMoneySkipTrimming = 0x00080000;  // To the same effect.

// A number of hours, as "1:30" or "1.50" by the user's preference; and two options that go with it.
inline constexpr MoneyOptions kMoneyTime = 0x00040000;
inline constexpr MoneyOptions kMoneyTimeInMinutes = 0x00200000;  // Whatever the preference.
inline constexpr MoneyOptions kMoneyTwoDigitHours = 0x00400000;

// The room that `dst` needs where no size is passed.
inline constexpr size_t kMoneyTextSize = 30;
inline constexpr size_t kCurrencyTextSize = 50;
inline constexpr size_t kMoneyRangeTextSize = 65;

// With the system's separators and currency symbol. The two names of each pair do the same.
VXTOOLS_API char* Money2Str_s(char* dst, size_t size, const BalType& amount, MoneyOptions options);
VXTOOLS_API char* Money2StrNoCurrency_s(char* dst, size_t size, const BalType& amount, MoneyOptions options);
VXTOOLS_API char* Money2Str(char* dst, const BalType& amount, MoneyOptions options);
VXTOOLS_API char* Money2StrNoCurrency(char* dst, const BalType& amount, MoneyOptions options);

// In a currency's format. As above when `format` is null or has multi-currency off, and when `options` has a
// bit that belongs to times. A format that the platform refuses gives an empty text.
VXTOOLS_API char* Money2StrWithCurrencyFormat_s(char* dst, size_t size, const BalType& amount,
                                                MoneyOptions options, const CurrencyFormat* format);
// `dst` needs kCurrencyTextSize bytes.
VXTOOLS_API char* Money2StrWithCurrencyFormat(char* dst, const BalType& amount, MoneyOptions options,
                                              const CurrencyFormat* format);

// "1.00 to 2.00". `dst` needs kMoneyRangeTextSize bytes.
VXTOOLS_API char* MoneyRange2Str(char* dst, const BalType& low, const BalType& high, MoneyOptions options);
