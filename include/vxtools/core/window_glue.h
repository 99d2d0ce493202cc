// Measuring and placing windows. Everything is in pixels.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Convert both corners in place.
VXTOOLS_API void GlueClientToScreen(HWND window, RECT* rect);
VXTOOLS_API void GlueScreenToClient(HWND window, RECT* rect);

// The window's client rectangle in the coordinates of the application's client window, or of the screen for a
// window that lives outside it. An iconic window answers for its restored place.
VXTOOLS_API void GetClientRectScreen(HWND window, RECT* rect);

// The work area of the monitor nearest to the window; empty when there is no monitor.
VXTOOLS_API void ScreenRectFromWindow(HWND window, RECT* rect);

// How GluePositionControl redraws. Any other value does not.
inline constexpr int16_t kRedrawRepaint = 1;  // Marks the control for repainting.
inline constexpr int16_t kRedrawUpdate = 2;   // Marks nothing, but paints at once what is marked already.

VXTOOLS_API void GluePositionControl(HWND control, int16_t left, int16_t top, int16_t width, int16_t height,
                                     int16_t redraw);

enum WindowRectType : int32_t { kClientRect = 0, kWindowRect = 1 };

// Places a window. A window rectangle is taken as it is. A client rectangle gets its frame, and then yields
// to two rules: under a skin, a window of fixed size that would start off the screen goes to 0, 0; and in
// multi-monitor mode the window fills its work area.
VXTOOLS_API void GlueSetWindowSizePos(HWND window, int16_t left, int16_t top, int16_t width, int16_t height,
                                      WindowRectType kind);

VXTOOLS_API void GlueGetIconSize(int16_t* width, int16_t* height);

// True unless the release of the left button is waiting in the thread's queue, where it stays.
VXTOOLS_API bool IsLMouseDown();
