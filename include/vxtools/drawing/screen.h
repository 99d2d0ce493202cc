// What the screen can show, and where points lie on it.
#pragma once

#include "vxplatform/graphics/handles.h"
#include "vxtools/export.h"

using Point = POINT;

// The screen's colour class as the application has recorded it: 1 for monochrome, 4 for sixteen colours, 8
// for more. It is the same for every window and device context.
VXTOOLS_API int16_t GlueGetPixelDepth(HWND window = nullptr);
VXTOOLS_API int16_t GlueDevicePixelDepth(HDC dc);
VXTOOLS_API bool SystemIsMono();
VXTOOLS_API bool GlueDeviceIsMono(HDC dc);

// Between screen coordinates and a window's client coordinates. The point stays as it is while the window is
// iconic, or is the application's client window in an iconic frame.
VXTOOLS_API void GlueGlobalToLocal(HWND window, Point* point);
VXTOOLS_API void GlueLocalToGlobal(HWND window, Point* point);

// From a dialog's units to pixels. Answers 0, and changes nothing, on failure.
VXTOOLS_API int WinDlgUnit2Pixels(HWND dialog, int& width, int& height);
