// Reading the number of a typed text, which amounts and durations share.

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vxbasekit/decimal64.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/values/legal_amount.h"

double LocaleStringToDouble(const char* text) {
  std::string number = text;
  const size_t separator = number.find(VXGetSystemMetrics().decimalSeparator);
  if (separator != std::string::npos) number[separator] = '.';

  // Cut off before the C library can take it for hexadecimal, "inf" or "nan".
  number.resize(std::strspn(number.c_str(), " \t\n\v\f\r+-.0123456789eE"));
  static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, plainLocale);
}

int32_t lpow10(int n) {
  if (n < 0) return 0;
  return VX_VERIFY(n < 10) ? static_cast<int32_t>(PowerOfTen(n)) : 1;
}
