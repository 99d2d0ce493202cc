// The few things that the core itself needs from the operating system, in the library's terms.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// The room that `GetSortableDateTime` needs.
inline constexpr int kSortableDateTimeSize = 20;

// Writes the local time as "2019/03/31:23:59:59", and returns `out`.
VXTOOLS_API char* GetSortableDateTime(char* out);

// Makes the folder `path` and every missing folder on the way to it. True if this call made the last one;
// false for a path that is null or shorter than two characters.
VXTOOLS_API bool GlueCreateDir(const char* path);

// The width of the platform's interface: 16 up to version 3.11, and 32 ever since.
VXTOOLS_API int16_t GetWindowsPlatform();
