// Asks the system about memory without touching it.
#pragma once

#include <cstddef>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// TRUE unless all `size` bytes may be written. Costs several system calls.
VXPLATFORM_API BOOL IsBadWritePtr(void* address, size_t size);
