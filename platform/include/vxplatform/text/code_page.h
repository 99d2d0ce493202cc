// Windows-1252, the encoding of all text in the library: letter case, and conversion at the edges.
// Nothing here depends on the C locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vxplatform/export.h"

namespace Platform {

// Every byte has a code point: the five that the code page leaves out stand for the controls of their value.
VXPLATFORM_API char32_t ToCodePoint(char byte);
VXPLATFORM_API std::optional<char> FromCodePoint(char32_t codePoint);

VXPLATFORM_API std::string ToUtf8(std::string_view text);
// A character that the code page lacks, and a malformed sequence, become '?'.
VXPLATFORM_API std::string FromUtf8(std::string_view utf8);

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Accented letters included. The sharp s has no capital and stays.
VXPLATFORM_API char ToUpper(char c);
VXPLATFORM_API char ToLower(char c);
VXPLATFORM_API std::string ToUpper(std::string_view text);

// Orders by the bytes of the lower-case texts: -1, 0 or 1.
VXPLATFORM_API int CompareIgnoringCase(std::string_view a, std::string_view b);

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

}  // namespace Platform
