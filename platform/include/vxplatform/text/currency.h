// Writing a number as an amount of a currency.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/text/locale.h"
#include "vxplatform/types.h"

struct CURRENCYFMTA {
  UINT NumDigits;    // Decimals, 0 to 9.
  UINT LeadingZero;  // 1 for "0.5", 0 for ".5".
  // Its digits are the sizes of the groups from the right, the last repeating: 3 gives 12,345,678 and 32
  // gives 1,23,45,678. A size of 0 ends the grouping.
  UINT Grouping;
  const char* lpDecimalSep;
  const char* lpThousandSep;
  // 0 ($1)  1 -$1   2 $-1    3 $1-    4 (1$)   5 -1$    6 1-$     7 1$-
  // 8 -1 $  9 -$ 1  10 1 $-  11 $ 1-  12 $ -1  13 1- $  14 ($ 1)  15 (1 $)
  UINT NegativeOrder;
  // 0 $1  1 1$  2 $ 1  3 1 $
  UINT PositiveOrder;
  const char* lpCurrencySymbol;
};

// Writes `value` (digits, with at most one '.' and a leading '-') in `format`, which is required; `flags`
// must be 0. It is rounded half away from zero, and has no sign when nothing is left of it.
//
// Answers the size of the text with its NUL; with `size` 0 it only answers that. The answer is 0, and `text`
// untouched, for a bad argument and when `size` is too small (see GetLastError).
VXPLATFORM_API int GetCurrencyFormatA(LCID locale, DWORD flags, const char* value, const CURRENCYFMTA* format,
                                      char* text, int size);
