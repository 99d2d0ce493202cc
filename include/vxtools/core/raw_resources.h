// A module's resources as plain bytes. `name` is a text or an integer resource name.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

namespace Util {
class Resource;
}

// Null on failure. The caller gives the resource back with `GlueFreeResource`.
VXTOOLS_API Util::Resource* GlueLoadResourceL(HINSTANCE module, const char* name, const char* type);
VXTOOLS_API Util::Resource* GlueLoadResource(HINSTANCE module, const char* name, int16_t type);

// The bytes, which last as long as the resource, and their number. `module` is unused.
VXTOOLS_API void* GlueLockResource(HINSTANCE module, Util::Resource* resource);
VXTOOLS_API uint32_t GlueSizeofResource(HINSTANCE module, const Util::Resource* resource);

// Frees `resource` unless it is null, and sets it to null.
VXTOOLS_API void GlueFreeResource(Util::Resource*& resource);

// The bytes in a block of the memory manager, which the caller frees. Null on failure.
VXTOOLS_API void* GlueGetResourceCopy(HINSTANCE module, const char* name, int16_t type);
