// Conversion between narrow texts and wide ones, in which each character is a code point.
#pragma once

#include <string>
#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// The process's code page and the thread's. Both are 1252, and no other is known.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_THREAD_ACP = 3;

// Both convert `count` characters, or for -1 all with the NUL, and answer how many they wrote; with an
// `outCount` of 0, how many they would. They write nothing and answer 0 when the code page is unknown or
// there is no room. A character that the code page lacks becomes '?'.
VXPLATFORM_API int MultiByteToWideChar(UINT codePage, const char* in, int count, wchar_t* out, int outCount);
VXPLATFORM_API int WideCharToMultiByte(UINT codePage, const wchar_t* in, int count, char* out, int outCount);

namespace Platform {

VXPLATFORM_API std::wstring ToWide(std::string_view text);
VXPLATFORM_API std::string FromWide(std::wstring_view text);

}  // namespace Platform
