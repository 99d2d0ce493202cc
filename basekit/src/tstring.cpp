/*
 * Implements a shared string that copies its text on writing, and the text helpers around it.
 * Formatting goes through FormatV, whether the result is a TString or a block from the memory
 * manager.
 */
#include "vxbasekit/tstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "vxbasekit/memory.h"
#include "vxplatform/text/code_page.h"

namespace Util {

TString::TString(std::string text) {
  // Empty text is held as a null pointer and needs no allocation.
  if (!text.empty()) m_text = std::make_shared<std::string>(std::move(text));
}

TString& TString::Replace(size_t position, size_t count, std::string_view text) {
  position = std::min(position, Length());
  // A sole owner can be edited in place. Otherwise the text is copied first, so that other holders
  // of it see no change; the null pointer of an empty text, with a count of 0, takes that path
  // too.
  if (m_text.use_count() == 1) {
    m_text->replace(position, count, text);
    return *this;
  }
  std::string own(View());
  own.replace(position, count, text);
  return *this = std::move(own);
}

std::ostream& operator<<(std::ostream& stream, const TString& text) { return stream << text.View(); }

int CompareStrings(std::string_view a, std::string_view b, CaseSensitivity sensitivity) {
  if (sensitivity == kIgnoreCase) return Platform::CompareIgnoringCase(a, b);
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}

size_t FindString(std::string_view text, std::string_view part, size_t start, CaseSensitivity sensitivity) {
  if (sensitivity != kIgnoreCase) return text.find(part, start);
  // Checking at against the size first keeps the subtraction from wrapping. Searching "abcab" for
  // "AB" from 1 gives 3.
  for (size_t at = start; at <= text.size() && part.size() <= text.size() - at; ++at) {
    if (Platform::EqualIgnoringCase(text.substr(at, part.size()), part)) return at;
  }
  return kNotFound;
}

void MakeUppercase(TString& text) { text = Platform::ToUpper(text.View()); }

TString Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  TString text = FormatV(format, arguments);
  va_end(arguments);
  return text;
}

TString FormatV(const char* format, va_list arguments) {
  char usual[256];
  va_list firstPass;
  // The first pass uses up its argument list, so it works on a copy and leaves the original for
  // the second.
  va_copy(firstPass, arguments);
  const auto length =
      static_cast<size_t>(std::max(std::vsnprintf(usual, sizeof usual, format, firstPass), 0));
  va_end(firstPass);
  // Up to 255 characters fit beside the terminator; longer text is formatted again at its exact
  // length. A formatting error counts as length 0 and gives an empty text.
  if (length < sizeof usual) return std::string_view(usual, length);

  std::string text(length, '\0');
  std::vsnprintf(text.data(), length + 1, format, arguments);
  return text;
}

// The caller gets the block, or null if it could not be allocated.
char* FormatStringV(const char* format, va_list arguments) {
  const TString text = FormatV(format, arguments);
  auto* block = static_cast<char*>(GetMemoryManager().Allocate(text.Length() + 1));
  if (block) CopyText(block, text.Length() + 1, text);
  return block;
}

// Cuts text that does not fit and returns false for it, but terminates the output whenever size is
// not 0.
bool CopyText(char* out, size_t size, std::string_view text) {
  if (size == 0) return false;
  const size_t length = std::min(text.size(), size - 1);
  if (length != 0) std::memmove(out, text.data(), length);
  out[length] = '\0';
  return length == text.size();
}

std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  // With nothing but blanks, find gives npos and the whole text is removed. Below, npos + 1 is 0,
  // which again yields an empty view.
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

}  // namespace Util
