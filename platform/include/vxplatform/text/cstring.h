// The application framework's string, as far as the library's interface uses it. It holds Windows-1252
// text, and a null pointer given for a text counts as the empty text.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <utility>

#include "vxplatform/export.h"

class VXPLATFORM_API CString {
 public:
  CString() = default;
  CString(const char* text) : m_text(text ? text : "") {}
  CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}
  CString(const char* text, int length);
  explicit CString(char character, int repeat = 1);
  explicit CString(std::string text) : m_text(std::move(text)) {}
  explicit CString(std::string_view text) : m_text(text) {}

  // A character that Windows-1252 lacks becomes '?'.
  CString(const wchar_t* text);
  CString(const wchar_t* text, int length);

  const char* GetString() const { return m_text.c_str(); }
  operator const char*() const { return GetString(); }
  std::string_view View() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  CString& operator+=(const char* text);
  CString& operator+=(char character);

  // The place of the first `part` at or after `start`, or -1.
  int Find(const char* part, int start = 0) const;

  // Replaces every `from` by `to`, from left to right, and returns how many there were.
  int Replace(const char* from, const char* to);

  // Texts compare byte by byte.
  friend bool operator==(const CString&, const CString&) = default;
  friend auto operator<=>(const CString&, const CString&) = default;
  friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }

 private:
  std::string m_text;
};
