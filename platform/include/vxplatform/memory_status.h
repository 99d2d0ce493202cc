// The machine's memory and the process's heap.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// In bytes; 0 when the system does not say.
struct MEMORYSTATUS {
  size_t dwTotalPhys = 0;
  size_t dwTotalPageFile = 0;
};

VXPLATFORM_API void GlobalMemoryStatus(MEMORYSTATUS* status);

// Has the C library walk the free lists of the process's one heap. Some kinds of damage make it end the
// process; the answer is whether its books add up.
VXPLATFORM_API BOOL HeapValidate();
