// The user's regional settings. They are those of the United States until the application sets others. Any
// thread may read and set them.
#pragma once

#include <string_view>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

using LCID = DWORD;
using LCTYPE = DWORD;

// The only locale there is.
inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;

inline constexpr LCTYPE LOCALE_SDATE = 0x1D;          // "/"
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x20;      // "dddd, MMMM d, yyyy"
inline constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;  // "h:mm:ss tt"

// Copies a setting and answers its size with the NUL; with `size` 0 it only answers that. The answer is 0,
// and `data` untouched, for an unknown locale or setting and when `size` is too small (see GetLastError).
VXPLATFORM_API int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size);

namespace Platform {

// Changes one of the settings above for this process.
VXPLATFORM_API void SetLocaleValue(LCTYPE type, std::string_view value);

}  // namespace Platform
