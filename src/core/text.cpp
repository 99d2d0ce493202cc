#include "vxtools/core/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "vxbasekit/tstring.h"
#include "vxplatform/text/code_page.h"

namespace {

constexpr std::string_view kEllipsis = "...";

// The least room in which an ellipsis is worth having.
constexpr int kMinEllipsizedWidth = kEllipsis.size() + 1;

constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool EqualIgnoringCase(char a, char b) {
  return Platform::AsciiUpper(a) == Platform::AsciiUpper(b);
}

char* End(char* text) { return text + std::strlen(text); }

// `text` may lie inside `out`.
char* Assign(char* out, std::string_view text) {
  std::char_traits<char>::move(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

const char* FindIgnoringCase(std::string_view text, std::string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char a, char b) { return EqualIgnoringCase(a, b); });
  return found == text.end() ? nullptr : &*found;
}

template <class Predicate>
char* RemoveIf(char* text, Predicate unwanted) {
  *std::remove_if(text, End(text), unwanted) = '\0';
  return text;
}

// Returns the new end of the text.
template <class Predicate>
char* RemoveTrailing(char* text, Predicate unwanted) {
  char* end = End(text);
  while (end != text && unwanted(end[-1])) --end;
  *end = '\0';
  return end;
}

// Where the last pair of braces starts, if it holds a number other than `n`.
std::optional<size_t> FindOtherNumberInBraces(std::string_view name, int n) {
  const size_t close = name.rfind('}');
  if (close == name.npos) return {};
  const size_t open = name.rfind('{', close);
  if (open == name.npos || !IsAsciiDigit(name[open + 1])) return {};

  int number = 0;
  const bool fits = std::from_chars(&name[open + 1], &name[close], number).ec == std::errc();
  if (fits && number == n) return {};
  return open;
}

}  // namespace

bool IsVowel(char c) {
  return std::string_view("AEIOU").find(Platform::AsciiUpper(c)) != std::string_view::npos;
}

bool IsNumeric(const char* text, int length) {
  const std::string_view view = text;
  return std::ssize(view) == length && std::ranges::all_of(view, IsAsciiDigit);
}

bool IsPureAlpha(const char* text) { return std::ranges::none_of(std::string_view(text), IsAsciiDigit); }

char* MidStrCompare(const char* part, const char* text) {
  return const_cast<char*>(*part ? FindIgnoringCase(text, part) : text);
}

const char* StrIStr(const char* text, const char* part) {
  return text && part && *part ? FindIgnoringCase(text, part) : nullptr;
}

char* StrNCpy2EndChar(char* out, const char* text, char endChar, int max) {
  int length = 0;
  for (; length != max && text[length] != '\0' && text[length] != endChar; ++length) {
    out[length] = text[length];
  }
  std::fill(out + length, out + std::max(length, max) + 1, '\0');
  return out;
}

char* StrGetEllipsizedPrefix(char* out, const char* text, int width) {
  const std::string_view view = text;
  if (std::ssize(view) < width) return Assign(out, view);
  if (width < kMinEllipsizedWidth) return Assign(out, "");

  const std::string_view prefix = view.substr(0, width - kMinEllipsizedWidth);
  Assign(Assign(out, prefix) + prefix.size(), kEllipsis);
  return out;
}

char* ConvertCRLFToSpaces(char* text) {
  if (text) std::replace_if(text, End(text), IsLineEnd, ' ');
  return text;
}

void StringConvertCRAndLFToSpaces(Util::TString& text) {
  std::string copy = text.c_str();
  text = ConvertCRLFToSpaces(copy.data());
}

char* ConvertCRLFToCR(char* text) {
  char* out = std::strchr(text, '\r');
  if (!out) return text;
  for (const char* in = out; *in;) {
    const bool isPair = in[0] == '\r' && in[1] == '\n';
    *out++ = *in;
    in += isPair ? 2 : 1;
  }
  *out = '\0';
  return text;
}

bool ConvertCRToCRLF(char* text, int size) {
  char* in = End(text);
  const ptrdiff_t newLength = (in - text) + std::count(text, in, '\r');
  if (newLength >= size) return false;

  char* out = text + newLength;
  *out = '\0';
  while (out != in) {
    const char c = *--in;
    if (c == '\r') *--out = '\n';
    *--out = c;
  }
  return true;
}

int CountLineBreaks(const char* text) {
  return text ? static_cast<int>(std::ranges::count(std::string_view(text), '\n')) : 0;
}

char* GetFirstLine(char* text, char* line) {
  char* lineEnd = std::strstr(text, "\r\n");
  char* next = lineEnd ? lineEnd + 2 : End(text);
  Assign(line, {text, lineEnd ? lineEnd : next});
  return next;
}

char* ReplaceChar(char* text, char from, char to) {
  std::replace(text, End(text), from, to);
  return text;
}

char* StripChars(char* text, char c) {
  return RemoveIf(text, [c](char other) { return other == c; });
}

char* StripNonNumeric(char* text) {
  return RemoveIf(text, [](char c) { return !IsAsciiDigit(c); });
}

char* TrimStr(char* text, int16_t max) {
  int written = 0;
  for (const char* in = text; written < max && *in; ++in) {
    if (IsAsciiDigit(*in)) text[written++] = *in;
  }
  if (written < max) text[written] = '\0';
  return text;
}

char* TrimEndOfStrInPlace(char* text) {
  RemoveTrailing(text, IsAsciiSpace);
  return text;
}

char* TrimStrInPlace(char* text, int max) {
  char* end = RemoveTrailing(text, IsAsciiSpace);
  std::string_view kept(std::find_if_not(text, end, IsAsciiSpace), end);
  if (max >= 0) kept = kept.substr(0, max);
  return Assign(text, kept);
}

char* StrRStrip(char* text, char c, int size) {
  if (!text || !*text) return text;
  char* end = RemoveTrailing(text, [c](char other) { return other == c; });
  if (end - text < size) std::fill(end, text + size, '\0');
  return text;
}

char* DoubleStrChar(char* text, char c, int max, bool ignoreCase) {
  const auto isDoubled = [=](char other) { return ignoreCase ? EqualIgnoringCase(other, c) : other == c; };
  const ptrdiff_t length = End(text) - text;
  const ptrdiff_t fullLength = length + std::count_if(text, text + length, isDoubled);
  const ptrdiff_t newLength = std::min(fullLength, std::max<ptrdiff_t>(length, max));

  ptrdiff_t out = fullLength;
  for (ptrdiff_t in = length; out != in;) {
    const char moved = text[--in];
    for (int copies = isDoubled(moved) ? 2 : 1; copies > 0; --copies) {
      if (--out < newLength) text[out] = moved;
    }
  }
  text[newLength] = '\0';
  return text;
}

char* TruncStr(char* text, int max, bool ellipsis) {
  if (max < 0 || End(text) - text <= max) return text;
  text[max] = '\0';
  if (ellipsis && max >= kMinEllipsizedWidth) std::ranges::copy(kEllipsis, text + max - kEllipsis.size());
  return text;
}

int EndString(char* text, int max) {
  if (max <= 0 || std::memchr(text, '\0', max)) return 0;
  text[max - 1] = '\0';
  return 1;
}

bool MakeResolveName(char* name, int max, int pos, int n) {
  const std::string suffix = '{' + std::to_string(n) + '}';
  if (pos < 0 || pos + std::ssize(suffix) > max) return false;
  Assign(name + pos, suffix);
  return true;
}

bool ResolveName(char* name, int max, int n) {
  const size_t pos = FindOtherNumberInBraces(name, n).value_or(std::strlen(name));
  return MakeResolveName(name, max, static_cast<int>(pos), n);
}
