// Entrypanel, the library of the transaction forms: the order of document numbers.
#pragma once

#include "vxtools/export.h"

// -1, 0 or 1. Case is ignored and runs of digits compare by value, so "inv9" comes before "INV10", and "007"
// equals "7". Null counts as empty.
VXTOOLS_IMPORT int DocCompare(const char* a, const char* b);

// The same for reference numbers, of which an empty one comes last.
VXTOOLS_IMPORT int RefDocCompare(const char* a, const char* b);
