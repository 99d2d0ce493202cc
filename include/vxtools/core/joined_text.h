// Joins several texts into one block. The texts are `const char*` arguments, and `nullptr` ends them.
//
// The size of a join is the sum of the texts' lengths plus one for each, and its block is one byte more,
// filled up with NULs. A `separator` of 0 thus makes a list of texts with an empty one at its end.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Returns a new block of the memory manager, which the caller frees, and sets `*length`, if given, to the
// size. With a separator other than 0 empty texts are left out. Returns null, and a length of 0, when
// memory is short or the size does not fit into `*length`.
VXTOOLS_API char* CatStrings(int16_t* length, int separator, ...);

// Joins into `*buffer`, which has `bufferSize` bytes, or into a new block when `*buffer` is null. Every text
// is followed by the separator. Returns the size; a buffer that is too small is left untouched. Returns 0
// when memory is short or the size is above 32,767.
VXTOOLS_API int16_t CatStringsToBuffer(void** buffer, int16_t bufferSize, int separator, ...);
