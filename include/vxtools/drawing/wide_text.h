// Converting terminated texts between a code page and wide characters.
//
// `outLength` counts characters, the NUL included. Each function answers `out`; or null, with `out` empty,
// when a pointer is null, the code page is unknown or the text does not fit.
#pragma once

#include "vxplatform/text/wide_text.h"
#include "vxtools/export.h"

VXTOOLS_API const wchar_t* GDrawMultiByteToWide(wchar_t* out, const char* in, int outLength, UINT codePage);
VXTOOLS_API const char* GDrawWideToMultiByte(char* out, const wchar_t* in, int outLength, UINT codePage);
