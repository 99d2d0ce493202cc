/*
 * Converts between narrow and wide text one character at a time, so the output has as many
 * characters as the input. The two Windows functions share Convert and differ in the character
 * function they pass.
 */
#include "vxplatform/text/wide_text.h"

#include <algorithm>

#include "vxplatform/text/code_page.h"

namespace {

constexpr UINT kWindows1252 = 1252;

wchar_t Widen(char c) { return static_cast<wchar_t>(Platform::ToCodePoint(c)); }
// A character that the code page lacks becomes a question mark.
char Narrow(wchar_t c) { return Platform::FromCodePoint(static_cast<char32_t>(c)).value_or('?'); }

template <class In, class Out>
int Convert(UINT codePage, const In* in, int count, Out* out, int outCount, Out (*convert)(In)) {
  if (!in || (codePage != CP_ACP && codePage != CP_THREAD_ACP && codePage != kWindows1252)) return 0;
  // A negative count means text that ends in a NUL, which is then converted and counted too: "abc"
  // gives 4.
  if (count < 0) count = static_cast<int>(std::char_traits<In>::length(in)) + 1;
  if (outCount == 0) return count;
  // Too small a buffer is refused before anything is written.
  if (!out || outCount < count) return 0;
  std::transform(in, in + count, out, convert);
  return count;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, const char* in, int count, wchar_t* out, int outCount) {
  return Convert(codePage, in, count, out, outCount, Widen);
}

int WideCharToMultiByte(UINT codePage, const wchar_t* in, int count, char* out, int outCount) {
  return Convert(codePage, in, count, out, outCount, Narrow);
}

std::wstring Platform::ToWide(std::string_view text) {
  std::wstring wide(text.size(), 0);
  std::ranges::transform(text, wide.begin(), Widen);
  return wide;
}

std::string Platform::FromWide(std::wstring_view text) {
  std::string narrow(text.size(), 0);
  std::ranges::transform(text, narrow.begin(), Narrow);
  return narrow;
}
