// Resource files: string lists and other resources that are shipped apart from the program. They hold no
// code.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// A new module, which the caller closes; null when the file is missing or is no resource file.
VXTOOLS_API HINSTANCE GlueOpenResourceFile(const GlueFSSpecTag* spec);
VXTOOLS_API void GlueCloseResourceFile(HINSTANCE module);
