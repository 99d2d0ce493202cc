#include "vxplatform/text/cstring.h"

#include <algorithm>
#include <cwchar>

#include "vxplatform/text/code_page.h"

CString::CString(const char* text, int length) {
  if (text && length > 0) m_text.assign(text, length);
}

CString::CString(char character, int repeat) : m_text(std::max(repeat, 0), character) {}

CString::CString(const wchar_t* text) : CString(text, text ? static_cast<int>(std::wcslen(text)) : 0) {}

CString::CString(const wchar_t* text, int length) {
  for (int i = 0; text && i < length; ++i) m_text += Platform::FromCodePoint(text[i]).value_or('?');
}

CString& CString::operator+=(const char* text) {
  if (text) m_text += text;
  return *this;
}

CString& CString::operator+=(char character) {
  m_text += character;
  return *this;
}

int CString::Find(const char* part, int start) const {
  const size_t found = part && start >= 0 ? m_text.find(part, start) : m_text.npos;
  return found == m_text.npos ? -1 : static_cast<int>(found);
}

int CString::Replace(const char* from, const char* to) {
  if (!from || !*from) return 0;
  const std::string_view pattern = from;
  std::string result;
  size_t copied = 0;
  int count = 0;
  for (size_t at; (at = m_text.find(pattern, copied)) != m_text.npos; ++count) {
    result.append(m_text, copied, at - copied).append(to ? to : "");
    copied = at + pattern.size();
  }
  if (count > 0) m_text = std::move(result.append(m_text, copied));
  return count;
}
