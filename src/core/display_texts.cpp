#include "vxtools/core/display_texts.h"

#include <algorithm>
#include <functional>
#include <string>

#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/core/text.h"

namespace {

constexpr size_t kAreaDigits = 3;
constexpr size_t kExchangeDigits = 3;
constexpr size_t kLocalDigits = 7;

// Entries of that list.
struct Words {
  uint16_t singular, plural, abbreviation;
};
constexpr uint16_t kNeverAbbreviated = 0;

struct Currency {
  std::string_view symbol;
  Words unit, hundredth;
};

constexpr Currency kCurrencies[] = {
    {"$", {7, 8, kNeverAbbreviated}, {9, 10, kNeverAbbreviated}},
    {"\xA3", {1, 2, 5}, {4, 3, 6}},  // The list has "pence" before "penny".
};

void GetWord(const char* symbol, Words Currency::*of, NumberType number, AbreviatedType abbreviated,
             char* out) {
  *out = '\0';
  const Currency* currency = std::ranges::find(kCurrencies, symbol ? symbol : "", &Currency::symbol);
  if (currency == std::end(kCurrencies)) return;

  const Words& words = currency->*of;
  uint16_t entry = number == kSingular ? words.singular : words.plural;
  if (abbreviated == kAbbreviated && words.abbreviation != kNeverAbbreviated) entry = words.abbreviation;
  GetIndStringC(out, GetVXWinInstance(), kCurrencyWordList, entry, kCurrencyWordSize);
}

}  // namespace

char* FormatUSPhoneNumber(char* text, int16_t maxChars) {
  std::string digits = text;
  std::erase_if(digits, std::not_fn(IsAsciiDigit));
  std::string number = digits.starts_with('1') ? "1 " : "";
  digits.erase(0, digits.find_first_not_of('1'));

  if (digits.size() == kAreaDigits + kLocalDigits) {
    number += '(' + digits.substr(0, kAreaDigits) + ") ";
    digits.erase(0, kAreaDigits);
  }
  if (digits.size() != kLocalDigits) return text;

  number += digits.insert(kExchangeDigits, 1, '-');
  if (std::ssize(number) <= maxChars) Util::CopyText(text, number.size() + 1, number);
  return text;
}

Util::TString FormatClearedString(char state) {
  char mark[2];
  FormatClearedString(mark, state);
  return mark;
}

void FormatClearedString(char* out, char state) {
  const std::string_view marks = GetClearStates();
  const auto index = static_cast<unsigned char>(state);
  out[0] = index < marks.size() ? marks[index] : '\0';
  out[1] = '\0';
}

void GetCurrencyString(const char* symbol, NumberType number, AbreviatedType abbreviated, char* out) {
  GetWord(symbol, &Currency::unit, number, abbreviated, out);
}

void GetSubCurrencyString(const char* symbol, NumberType number, AbreviatedType abbreviated, char* out) {
  GetWord(symbol, &Currency::hundredth, number, abbreviated, out);
}
