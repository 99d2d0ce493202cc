// The soft shadow that an icon casts.
#pragma once

#include "vxplatform/graphics/gdiplus.h"
#include "vxtools/export.h"

// The icon's shape in translucent black, blurred by `radius` pixels and larger by as many on every side. The
// caller deletes it. Null, after a failed check, without an icon or a positive radius.
VXTOOLS_API Gdiplus::Bitmap* CreateShadow(HICON icon, int radius);
