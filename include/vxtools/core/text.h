// Searching, cleaning and cutting NUL-terminated texts. Functions that change a text do so in place and
// return it. "Ignoring case" covers the letters A to Z only, and white space never includes bytes from 0x80.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

namespace Util {
class TString;
}

// ---- Characters

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A, E, I, O and U in either case.
VXTOOLS_API bool IsVowel(char c);

// Whether `text` is exactly `length` characters long and holds nothing but digits.
VXTOOLS_API bool IsNumeric(const char* text, int length);

// Whether `text` holds no digit.
VXTOOLS_API bool IsPureAlpha(const char* text);

// ---- Searching

// The first place in `text` where `part` occurs, ignoring case, or null. For `MidStrCompare` an empty part
// is found at the start; for `StrIStr` it is not found, and either text may be null.
VXTOOLS_API char* MidStrCompare(const char* part, const char* text);
VXTOOLS_API const char* StrIStr(const char* text, const char* part);

// ---- Copying

// Copies `text` up to its first `endChar`, at most `max` characters, and pads with NULs: `out` needs room for
// `max` + 1 bytes. A negative `max` stands for no limit and one NUL.
VXTOOLS_API char* StrNCpy2EndChar(char* out, const char* text, char endChar, int max);

// Copies `text` if it fits into `width` bytes with its NUL. Otherwise `out` gets as much as fits before
// "...", or nothing when `width` is below 4.
VXTOOLS_API char* StrGetEllipsizedPrefix(char* out, const char* text, int width);

// ---- Line ends

// Every CR and every LF becomes a space. `text` may be null.
VXTOOLS_API char* ConvertCRLFToSpaces(char* text);
VXTOOLS_API void StringConvertCRAndLFToSpaces(Util::TString& text);

// Between the CR LF of a text in memory and the lone CR of a stored one. `ConvertCRToCRLF` returns false,
// and changes nothing, when the result and its NUL would not fit into `size` bytes.
VXTOOLS_API char* ConvertCRLFToCR(char* text);
VXTOOLS_API bool ConvertCRToCRLF(char* text, int size);

// The number of LFs. `text` may be null.
VXTOOLS_API int CountLineBreaks(const char* text);

// Copies `text` up to its first CR LF into `line`, which must have room for it, and returns where the next
// line starts: the end of the text if there is none.
VXTOOLS_API char* GetFirstLine(char* text, char* line);

// ---- Cleaning

VXTOOLS_API char* ReplaceChar(char* text, char from, char to);

// Removes every `c`; removes everything but the digits.
VXTOOLS_API char* StripChars(char* text, char c);
VXTOOLS_API char* StripNonNumeric(char* text);

// Moves the digits to the front, writing at most `max` bytes. If the digits use them all up, no NUL is
// written and the rest of the old text stays behind them.
VXTOOLS_API char* TrimStr(char* text, int16_t max);

// Removes white space from the end; from both ends, and then cuts to `max` characters unless it is negative.
VXTOOLS_API char* TrimEndOfStrInPlace(char* text);
VXTOOLS_API char* TrimStrInPlace(char* text, int max);

// Removes every `c` from the end and fills the rest of the `size` bytes with NULs. A null or empty text is
// left alone.
VXTOOLS_API char* StrRStrip(char* text, char c, int size);

// Doubles every `c`, as quoting asks. The text grows to at most `max` characters (so it needs room for
// `max` + 1 bytes), and not at all when `max` is negative; what is pushed beyond that is lost.
VXTOOLS_API char* DoubleStrChar(char* text, char c, int max, bool ignoreCase);

// ---- Cutting

// Cuts a text that is longer than `max` characters. With `ellipsis`, and `max` at least 4, it ends in "...".
VXTOOLS_API char* TruncStr(char* text, int max, bool ellipsis);

// Makes sure that a NUL lies within the first `max` bytes. Returns 1 if it had to put one there, else 0.
VXTOOLS_API int EndString(char* text, int max);

// ---- Making a name unique with a number in braces
//
// `name` needs room for `max` + 1 bytes. False, with nothing changed, when the result would be longer than
// `max` characters.

// Cuts `name` at `pos` and appends "{n}".
VXTOOLS_API bool MakeResolveName(char* name, int max, int pos, int n);

// Replaces a number in braces other than `n`, and all that follows it, by "{n}"; otherwise appends "{n}".
VXTOOLS_API bool ResolveName(char* name, int max, int n);
