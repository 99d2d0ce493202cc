// Asking the user for one line of text.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Lets the user edit `text`, which has room for `maxLength` characters and a NUL, under the title that is
// entry `titleIndex` of the host's string list kPromptTitleList. The form shows at most the first `maxLength`
// characters, and what the user confirms is cut to as many.
//
// True when the user confirmed: `text` then holds what the form held. False, with `text` as it was, when the
// user cancelled or closed the form, when the application quit while it was up, when no form could be shown,
// when there was no memory for the copy that the user edits, and when `maxLength` is negative.
//
// The third argument is not read; it stays for the callers that pass it.
VXTOOLS_API bool GetString(char* text, int16_t titleIndex, int16_t, int16_t maxLength, HWND owner);
