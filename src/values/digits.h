// Numbers out of typed text, which may hold any number of digits.
#pragma once

#include <algorithm>
#include <string_view>

inline constexpr std::string_view kDigits = "0123456789";

// Where a typed number stops growing: far beyond any field of a date or a duration, and safe to multiply by
// ten.
inline constexpr int kHugeNumber = 100'000'000;

constexpr bool IsDecimalDigit(char letter) { return letter >= '0' && letter <= '9'; }

constexpr int WithDigit(int number, int digit) { return std::min(number * 10 + digit, kHugeNumber); }

// The number that `text` begins with, or 0.
constexpr int LeadingNumber(std::string_view text) {
  int number = 0;
  for (char digit : text.substr(0, text.find_first_not_of(kDigits))) number = WithDigit(number, digit - '0');
  return number;
}
