// Matching postal codes and tax numbers against a picture of their characters.
//
//   9  a digit               _  a '-' or white space
//   A  an ASCII letter       X  a letter or a digit
//   N  like X, but not O or I, which look like digits
//
// Any other letter of a shape stands for itself in either case.
#pragma once

#include <algorithm>
#include <string_view>

#include "vxplatform/text/code_page.h"
#include "vxtools/core/text.h"

constexpr bool FitsShape(char c, char picture) {
  const char upper = Platform::AsciiUpper(c);
  switch (picture) {
    case '9': return IsAsciiDigit(c);
    case 'A': return IsAsciiLetter(c);
    case 'X': return IsAsciiDigit(c) || IsAsciiLetter(c);
    case 'N': return FitsShape(c, 'X') && upper != 'O' && upper != 'I';
    case '_': return c == '-' || IsAsciiSpace(c);
    default: return upper == picture;
  }
}

constexpr bool HasShape(std::string_view text, std::string_view shape) {
  return std::ranges::equal(text, shape, FitsShape);
}

constexpr bool StartsWithShape(std::string_view text, std::string_view shape) {
  return HasShape(text.substr(0, shape.size()), shape);
}
