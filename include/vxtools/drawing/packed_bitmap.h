// Monochrome bitmaps that are stored run-length packed. docs/formats.md has the form.
#pragma once

#include "vxplatform/graphics/handles.h"
#include "vxtools/export.h"

// The bitmap in a resource of type RT_BITMAP, for the caller to delete. Null when it is missing or malformed.
VXTOOLS_API HBITMAP GDrawLoadCompressedMonochromeBitmap(HINSTANCE module, const char* name);
