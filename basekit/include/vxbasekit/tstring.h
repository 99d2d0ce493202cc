// Util::TString, the text of every newer interface, and the searches and comparisons that go with it.
// All text is Windows-1252.
#pragma once

#include <compare>
#include <concepts>
#include <cstdarg>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "vxbasekit/export.h"

// Has the compiler check a printf format, at position `text`, against the arguments from position `first`.
#define VX_PRINTF(text, first) __attribute__((format(printf, text, first)))

namespace Util {

// A text whose copies share their bytes until one of them changes. A pointer or view into it stays valid
// until this object changes or ends. An empty text allocates nothing.
class VXBASEKIT_API TString {
 public:
  constexpr TString() = default;
  TString(const char* text) : TString(std::string_view(text ? text : "")) {}
  TString(std::string_view text) : TString(std::string(text)) {}
  TString(std::string text);

  // Never null.
  const char* c_str() const { return m_text ? m_text->c_str() : ""; }
  std::string_view View() const { return m_text ? std::string_view(*m_text) : std::string_view(""); }
  operator std::string_view() const { return View(); }

  size_t Length() const { return View().size(); }
  bool IsEmpty() const { return Length() == 0; }
  // `index` may be Length(), where the NUL is.
  char operator[](size_t index) const { return c_str()[index]; }

  void Clear() { m_text.reset(); }
  TString& Append(std::string_view text) { return Replace(Length(), 0, text); }
  TString& operator+=(std::string_view text) { return Append(text); }
  TString& operator+=(char c) { return Append({&c, 1}); }
  // Puts `text` in place of `count` characters from `position`. Both are cut to what is there.
  TString& Replace(size_t position, size_t count, std::string_view text);

  friend TString operator+(TString left, std::string_view right) { return std::move(left.Append(right)); }

  // By bytes, against any kind of text.
  template <std::convertible_to<std::string_view> Text>
  bool operator==(const Text& other) const {
    return View() == std::string_view(other);
  }
  template <std::convertible_to<std::string_view> Text>
  std::strong_ordering operator<=>(const Text& other) const {
    return View() <=> std::string_view(other);
  }

 private:
  std::shared_ptr<std::string> m_text;
};

VXBASEKIT_API std::ostream& operator<<(std::ostream& stream, const TString& text);

enum CaseSensitivity { kIgnoreCase = 0, kMatchCase = 1 };

// Orders by bytes, of the lower-case texts when case is ignored. Answers exactly -1, 0 or 1.
VXBASEKIT_API int CompareStrings(std::string_view a, std::string_view b, CaseSensitivity sensitivity);

inline constexpr size_t kNotFound = std::string_view::npos;

// The first position from `start` at which the part or character stands, or kNotFound.
VXBASEKIT_API size_t FindString(std::string_view text, std::string_view part, size_t start = 0,
                                CaseSensitivity sensitivity = kMatchCase);
inline size_t FindCharacter(std::string_view text, char c, size_t start = 0) { return text.find(c, start); }

VXBASEKIT_API void MakeUppercase(TString& text);

// printf into a text of whatever length it takes.
VXBASEKIT_API TString Format(const char* format, ...) VX_PRINTF(1, 2);
VXBASEKIT_API TString FormatV(const char* format, va_list arguments) VX_PRINTF(1, 0);

// The same into a block that the caller frees through the memory manager; null when there is no memory.
VXBASEKIT_API char* FormatStringV(const char* format, va_list arguments) VX_PRINTF(1, 0);

// Copies as much of `text` as fits in `size` bytes with its NUL, and answers whether that was all of it.
// With `size` 0 nothing is written.
VXBASEKIT_API bool CopyText(char* out, size_t size, std::string_view text);

template <size_t Size>
bool CopyText(char (&out)[Size], std::string_view text) {
  return CopyText(out, Size, text);
}

// `text` without the characters of `blanks` at either end.
VXBASEKIT_API std::string_view Trimmed(std::string_view text, std::string_view blanks = " \t\r\n");

}  // namespace Util
