// How Runframe closes the company file and opens it again. A negative result is a failure.
#pragma once

#include <cstdint>

#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// Rolls back what is not committed, and lets go of every lock and semaphore.
VXTOOLS_IMPORT int32_t CloseSystem();

// Logs that user in and opens the file, shared if the last one was.
VXTOOLS_IMPORT int32_t InitSystem(const GlueFSSpecTag* file, const char* userName);
