/*
 * Tests whether a text has the form of a postal code, by shape alone; no code is looked up. The
 * validators share one signature so that the country rules can hold them as function pointers, and
 * they need a text that is not null.
 */
#include "vxtools/business/addresses/postal_codes.h"

#include "business/text_shape.h"

namespace {

constexpr size_t kShortestGeneralCode = 4;

bool IsDigitsWithOneDash(std::string_view text) {
  // An empty text passes, so callers check the length themselves.
  return text.find_first_not_of("0123456789-") == text.npos && std::ranges::count(text, '-') <= 1;
}

bool StartsWithAnyShape(std::string_view text, std::initializer_list<std::string_view> shapes) {
  return std::ranges::any_of(shapes, [&](std::string_view shape) { return StartsWithShape(text, shape); });
}

}  // namespace

bool IsValidZipUS(const char* text) {
  while (*text == ' ') ++text;
  return HasShape(text, "99999") || HasShape(text, "999999999") || HasShape(text, "99999-9999") ||
         HasShape(text, "99999 9999");
}

bool IsValidZipChina(const char* text) { return HasShape(text, "999999"); }

bool IsValidZipGeneral(const char* text) {
  const std::string_view code = text;
  if (code.size() < kShortestGeneralCode) return false;
  // "A-1010" is tested as "1010" after its prefix. Without the prefix a digit must come first, so
  // "-1234" fails.
  return StartsWithShape(code, "A-") ? IsDigitsWithOneDash(code.substr(2))
                                     : IsAsciiDigit(code.front()) && IsDigitsWithOneDash(code);
}

bool IsValidZipGermany(const char* text) {
  // The four-character minimum applies to what follows "D-": "D-10115" passes and "D-101" fails.
  return StartsWithShape(text, "D-") ? IsValidZipGeneral(text + 2)
                                     : IsAsciiDigit(*text) && IsValidZipGeneral(text);
}

bool IsValidZipCanada(const char* text) { return StartsWithAnyShape(text, {"A9A_9A9", "A9A9A9"}); }

bool IsValidZipDutch(const char* text) { return StartsWithShape(text, "9999_AA"); }

bool IsValidZipUK(const char* text) {
  return StartsWithAnyShape(text, {"A9_9AA", "A9A_9AA", "A99_9AA", "AA9_9AA", "AA99_9AA", "AA9A_9AA"});
}
