// Drawing on windows.
//
// Each window has pixels of its own for its client area, which start black, keep what is drawn and end with
// the window. It also has an update region, the part that needs painting, which at first is all of it.
#pragma once

#include "vxplatform/graphics/device_context.h"

// A fresh context over the client area, to be ended with ReleaseDC. A null window is the desktop.
VXPLATFORM_API HDC GetDC(HWND window);
VXPLATFORM_API BOOL ReleaseDC(HWND window, HDC dc);

// Null for a memory context.
VXPLATFORM_API HWND WindowFromDC(HDC dc);

// The update region. A null `rect` is the whole client area. `erase` asks for WM_ERASEBKGND before the
// painting.
VXPLATFORM_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
VXPLATFORM_API BOOL ValidateRect(HWND window, const RECT* rect);
VXPLATFORM_API BOOL GetUpdateRect(HWND window, RECT* bounds);  // False when nothing needs painting.

// Sends WM_PAINT at once if anything needs painting.
VXPLATFORM_API BOOL UpdateWindow(HWND window);

inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_ERASENOW = 0x0200;

// With RDW_ERASENOW, sends the WM_ERASEBKGND that the update region is waiting for; the painting itself is
// still to come. RDW_ALLCHILDREN does the same for every window inside.
VXPLATFORM_API BOOL RedrawWindow(HWND window, UINT flags);

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // The background was to be erased, and the window's procedure did not do it.
  RECT rcPaint;
};

// A context that draws only inside the update region, which is empty from then on.
VXPLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
VXPLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

inline constexpr UINT SW_INVALIDATE = 2;

// Moves the pixels of `scroll` by (dx, dy), changing none outside `clip`; null is the whole client area for
// both. With SW_INVALIDATE what this uncovers needs painting.
VXPLATFORM_API BOOL ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip,
                                   UINT flags);

// From dialog units to pixels: 4 across are the average character width of the dialog's font, and 8 down its
// height. A dialog that answers WM_GETFONT with no font has characters of 8 by 16 pixels.
VXPLATFORM_API BOOL MapDialogRect(HWND dialog, RECT* rect);

inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_ERASEBKGND = 0x0014;  // wParam is the context. Answer non-zero after erasing.
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_GETFONT = 0x0031;

// Asks a window to draw itself into the context in wParam. DefWindowProcA does what the flags in lParam ask,
// with WM_ERASEBKGND, WM_PRINTCLIENT and a WM_PRINT to each visible child.
inline constexpr UINT WM_PRINT = 0x0317;
inline constexpr UINT WM_PRINTCLIENT = 0x0318;
inline constexpr LPARAM PRF_CLIENT = 0x04;
inline constexpr LPARAM PRF_ERASEBKGND = 0x08;
inline constexpr LPARAM PRF_CHILDREN = 0x10;
inline constexpr LPARAM PRF_OWNED = 0x20;
