// What the two ways of writing an amount share: the system's (money_text.cpp) and a currency's
// (currency_text.cpp).
#pragma once

#include <cstddef>
#include <string_view>

#include "vxbasekit/bal_type.h"
#include "vxtools/values/money_text.h"

// Stores `text` if all of it fits, else an empty text; with `size` 0, nothing. Answers `dst`.
char* StoreWholeOrEmpty(char* dst, size_t size, std::string_view text);

// False when no number is shown: for an error, for an empty amount and for a zero that is to be blank.
inline bool ShowsNumber(const BalType& amount, MoneyOptions options) {
  return !amount.IsError() && !amount.IsEmpty() && !((options & kMoneyBlankWhenZero) && amount.IsZero());
}

// The options that act on the sign.
inline constexpr MoneyOptions kMoneySignOptions = kMoneyNegate | kMoneyNegativeAsZero | kMoneyAbsolute;

// The amount after the options that act on its sign.
inline BalType WithSignOptions(BalType amount, MoneyOptions options) {
  if (options & kMoneyNegate) amount = BalNegate(amount);
  if ((options & kMoneyNegativeAsZero) && amount.IsNegative()) amount = BalType::Zero(amount.GetKind());
  return (options & kMoneyAbsolute) ? BalAbs(amount) : amount;
}

// Amounts in thousands are not divided, which would round them once before the text rounds them again
// (1,245.00 to 1.25 and then to 1.3). Their decimal point moves by this many places.
inline constexpr int kThousandsPlaces = 3;

inline bool ShowsThousands(const BalType& amount, MoneyOptions options) {
  return (options & kMoneyInThousands) && !amount.IsPercent();
}
