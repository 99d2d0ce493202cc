// Asking the user for one line of text.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Lets the user edit `text`, which has room for `maxLength` characters and a NUL, under the title that is
// entry `titleIndex` of the host's string list 2950. `text` changes only when the user confirms.
VXTOOLS_API void GetString(char* text, int16_t titleIndex, int16_t unused, int16_t maxLength, HWND owner);
