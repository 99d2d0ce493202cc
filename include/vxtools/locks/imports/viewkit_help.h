// Viewkit's numbering of help topics.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// What makes a module's own numbers unique in the application. It is the same in every process.
VXTOOLS_IMPORT int32_t GetHelpOffset(HINSTANCE module);
