// Whether a text has the form of a country's postal codes. Nothing checks that the code exists.
#pragma once

#include "vxtools/export.h"

// "91962", "91962-1234", "91962 1234" or "919621234". Blanks may come before it, but nothing after.
VXTOOLS_API bool IsValidZipUS(const char* text);

// Six digits.
VXTOOLS_API bool IsValidZipChina(const char* text);

// At least four characters: digits with at most one '-', perhaps after a letter and a '-' ("F-75008").
VXTOOLS_API bool IsValidZipGeneral(const char* text);

// A general code that starts with a digit, or one after "D-".
VXTOOLS_API bool IsValidZipGermany(const char* text);

// These look only at the start of the text. A '-' may stand for the blank, and Canada's may be left out.
VXTOOLS_API bool IsValidZipCanada(const char* text);  // K1A 0B1
VXTOOLS_API bool IsValidZipDutch(const char* text);   // 1234 AB
VXTOOLS_API bool IsValidZipUK(const char* text);      // M1 1AE to SW1A 1AA
