// Phone numbers, cleared marks and the names of currencies, as forms and checks show them.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// Rewrites a text of seven or ten digits, not counting leading ones, as "555-1212", "(800) 555-1212" or
// "1 (800) 555-1212". Any other text stays, and so does one whose result would be longer than `maxChars`.
// `text` needs room for that many characters and a NUL, and is answered.
VXTOOLS_API char* FormatUSPhoneNumber(char* text, int16_t maxChars);

// The host's one-character mark for a cleared state; empty for a state without one. `out` needs two bytes.
VXTOOLS_API Util::TString FormatClearedString(char state);
VXTOOLS_API void FormatClearedString(char* out, char state);

enum NumberType : int32_t { kSingular = 0, kPlural = 1 };
enum AbreviatedType : int32_t { kAbbreviated = 0, kSpelledOut = 1 };

// The room for a currency's word with its NUL.
inline constexpr int kCurrencyWordSize = 64;

// The word for the unit, and for its hundredth, of the currency whose symbol is "$" or the pound sign; empty
// for any other. Only the pound's are ever abbreviated.
VXTOOLS_API void GetCurrencyString(const char* symbol, NumberType number, AbreviatedType abbreviated,
                                   char* out);
VXTOOLS_API void GetSubCurrencyString(const char* symbol, NumberType number, AbreviatedType abbreviated,
                                      char* out);
