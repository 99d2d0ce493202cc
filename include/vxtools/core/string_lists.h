// The texts of a module's string lists, addressed by list and entry.
//
// A missing module, list or entry gives the empty text. List 2000 of the main module, the warnings, runs on
// in list 2001: an entry that the first lacks is looked for in the second.
#pragma once

#include <cstdint>

#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

// `type` is the integer resource type of a string list or of a PKID list; any other is an invalid argument.
// A failure is logged as well as returned.
VXTOOLS_API Util::Status GetIndResStringC(Util::TString& out, HINSTANCE module, int16_t list, uint16_t index,
                                          const char* type);
VXTOOLS_API void GetIndStringC(Util::TString& out, HINSTANCE module, int16_t list, uint16_t index);

// A text of the main module.
VXTOOLS_API Util::TString GetVXWinString(int16_t list, uint16_t index);

// Writes at most `maxLength` bytes, the NUL included; a text that is too long is cut. A maximum of 0 still
// writes the NUL, and -1 stands for no maximum.
VXTOOLS_API void GetIndStringC(char* out, HINSTANCE module, int16_t list, uint16_t index, int maxLength);

// The forms without a maximum: `out` must have room for the whole text and its NUL. `GetIndPkidStringC`
// reads the module's PKID lists.
VXTOOLS_API void GetIndStringC(char* out, HINSTANCE module, int16_t list, uint16_t index);
VXTOOLS_API void GetIndPkidStringC(char* out, HINSTANCE module, int16_t list, uint16_t index);
VXTOOLS_API void GetVXWinString(char* out, int16_t list, int16_t index);

// These look in the given list alone, never in list 2001. They log nothing.
VXTOOLS_API Util::TString GetRFmtStr(HINSTANCE module, int16_t list, int16_t index);
VXTOOLS_API int GetIndStringLengthC(HINSTANCE module, int16_t list, uint16_t index);
VXTOOLS_API int GetIndResStringLengthC(HINSTANCE module, int16_t list, uint16_t index, const char* type);
