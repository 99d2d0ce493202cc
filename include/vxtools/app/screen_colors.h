// The colours that the application makes of its screen. GlueGetPixelDepth and SystemIsMono tell the class.
#pragma once

#include <cstdint>

#include "vxplatform/graphics/objects.h"
#include "vxtools/core/color.h"
#include "vxtools/export.h"

// Measures the screen's colour class. A screen with more than sixteen colours needs a palette: if the
// application has none it gets that of the host's palette bitmap, and failing that the class is sixteen.
VXTOOLS_API void ResetSystemColorCap();

// Pretends that the screen is monochrome or, if that is its class already, measures it again.
VXTOOLS_API void ToggleSystemIsMono();

// Two light greys or, in a high-contrast theme, the system's colours for text and for the face of a form.
VXTOOLS_API void GetDefaultFormColours(GlueColorTag& first, GlueColorTag& second);

// To and from the records of the printing library, whose colours are never relative to a palette.
VXTOOLS_API void GlueColorToPRColorRef(uint32_t* out, const GlueColorTag* color);
VXTOOLS_API void PRColorRefToGlueColor(GlueColorTag* out, const uint32_t* colorRef);
VXTOOLS_API void LogfontToPRLogfont(LOGFONTA* out, const LOGFONTA* in);
