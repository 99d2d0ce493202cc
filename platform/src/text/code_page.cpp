#include "vxplatform/text/code_page.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Platform {
namespace {

// The one stretch in which the code page differs from the first 256 code points.
constexpr unsigned kFirstSpecial = 0x80;
constexpr std::array<char32_t, 32> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool IsSpecial(char32_t value) { return value - kFirstSpecial < kSpecials.size(); }

struct CaseTables {
  std::array<unsigned char, 256> upper, lower;
};

constexpr CaseTables kCase = [] {
  CaseTables tables{};
  for (int c = 0; c < 256; ++c) tables.upper[c] = tables.lower[c] = static_cast<unsigned char>(c);
  const auto pair = [&](int capital, int small) {
    tables.upper[small] = static_cast<unsigned char>(capital);
    tables.lower[capital] = static_cast<unsigned char>(small);
  };
  constexpr int kMultiplicationSign = 0xD7;
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != kMultiplicationSign) pair(c, c + 0x20);
  }
  pair(0x8A, 0x9A);  // S with caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z with caron
  pair(0x9F, 0xFF);  // Y with diaeresis
  return tables;
}();

constexpr bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

// Takes one character, or one malformed sequence, off the front of `utf8`.
std::optional<char32_t> TakeCodePoint(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  utf8.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return std::nullopt;

  char32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (utf8.empty() || !IsContinuation(utf8.front())) return std::nullopt;
    value = value << 6 | (utf8.front() & 0x3F);
    utf8.remove_prefix(1);
  }
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  return value >= kLeastOfLength[length] ? std::optional(value) : std::nullopt;
}

}  // namespace

char32_t ToCodePoint(char byte) {
  const char32_t value = static_cast<unsigned char>(byte);
  return IsSpecial(value) ? kSpecials[value - kFirstSpecial] : value;
}

std::optional<char> FromCodePoint(char32_t codePoint) {
  if (codePoint <= 0xFF && !IsSpecial(codePoint)) return static_cast<char>(codePoint);
  const auto* found = std::ranges::find(kSpecials, codePoint);
  if (found == kSpecials.end()) return std::nullopt;
  return static_cast<char>(kFirstSpecial + (found - kSpecials.begin()));
}

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char byte : text) {
    const char32_t value = ToCodePoint(byte);
    if (value < 0x80) {
      utf8 += byte;
      continue;
    }
    if (value < 0x800) {
      utf8 += static_cast<char>(0xC0 | value >> 6);
    } else {
      utf8 += static_cast<char>(0xE0 | value >> 12);
      utf8 += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (value & 0x3F));
  }
  return utf8;
}

std::string FromUtf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto codePoint = TakeCodePoint(utf8);
    text += codePoint ? FromCodePoint(*codePoint).value_or('?') : '?';
  }
  return text;
}

char ToUpper(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

char ToLower(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpper(c);
  return upper;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int difference =
        kCase.lower[static_cast<unsigned char>(a[i])] - kCase.lower[static_cast<unsigned char>(b[i])];
    if (difference != 0) return difference < 0 ? -1 : 1;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace Platform
