// Reading a file back to see that it arrived as it was written.
#pragma once

#include <cstdint>

#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// `running` plus the bytes plus their number, in 32 bits. Start from 0; the pieces may be of any size.
VXTOOLS_API uint32_t GlueRunningChecksum(const void* bytes, int count, uint32_t running);

// Reads the whole file, which nobody else may have open. True when all of it could be read, the user did not
// cancel, and, if `checksum` is asked for, its checksum is `expected`. A failure to open is only recorded.
VXTOOLS_API bool GlueFileDoubleCheck(const GlueFSSpecTag* spec, bool showProgress, bool checksum,
                                     uint32_t expected);
