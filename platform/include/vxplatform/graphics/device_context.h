// Device contexts: where drawing goes, and the state that it goes there with.
//
// One unit is one pixel. A new context has the black pen, the white brush and the system font, black text on
// an opaque white background, and no clip region. A setter answers the value that it replaced, and without a
// valid context 0, null or CLR_INVALID. painting.h has the contexts of windows.
#pragma once

#include "vxplatform/graphics/objects.h"

// A context that draws into whichever bitmap is selected into it: at first one of a single monochrome pixel.
// `like` is a valid context, or null for the screen.
VXPLATFORM_API HDC CreateCompatibleDC(HDC like);
VXPLATFORM_API BOOL DeleteDC(HDC dc);

// SaveDC remembers the whole state and answers its level, counted from 1. RestoreDC returns to a level (-1 is
// the latest) and forgets it and all later ones.
VXPLATFORM_API int SaveDC(HDC dc);
VXPLATFORM_API BOOL RestoreDC(HDC dc, int level);

// Selected objects

VXPLATFORM_API HPEN SelectObject(HDC dc, HPEN pen);
VXPLATFORM_API HBRUSH SelectObject(HDC dc, HBRUSH brush);
VXPLATFORM_API HFONT SelectObject(HDC dc, HFONT font);
VXPLATFORM_API HBITMAP SelectObject(HDC dc, HBITMAP bitmap);  // Only into a memory context.

inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_PAL = 5;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

VXPLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

// Colours. The top byte, which marks a colour as relative to the palette, is kept but changes no pixel.

VXPLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF color);
VXPLATFORM_API COLORREF GetTextColor(HDC dc);
VXPLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF color);
VXPLATFORM_API COLORREF GetBkColor(HDC dc);

// Modes

// Whether the background colour fills the cells of text and the gaps of dashed lines.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
VXPLATFORM_API int SetBkMode(HDC dc, int mode);
VXPLATFORM_API int GetBkMode(HDC dc);

// How lines and shapes mix with what is there. Every mode from R2_BLACK to R2_WHITE works.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;
VXPLATFORM_API int SetROP2(HDC dc, int mode);
VXPLATFORM_API int GetROP2(HDC dc);

// What StretchBlt makes of several pixels that fall on one: their AND, their OR, one of them, or their mean.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
VXPLATFORM_API int SetStretchBltMode(HDC dc, int mode);

inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;
VXPLATFORM_API int SetArcDirection(HDC dc, int direction);

// Which point of a text is given, and whether that point is the current position, which then moves on.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
VXPLATFORM_API UINT SetTextAlign(HDC dc, UINT alignment);
VXPLATFORM_API UINT GetTextAlign(HDC dc);

// Points. `previous` may be null.

VXPLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);

// Gives the top-left pixel the coordinates (x, y).
VXPLATFORM_API BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
VXPLATFORM_API BOOL GetWindowOrgEx(HDC dc, POINT* origin);

// Says at which pixel the dots of a focus rectangle start.
VXPLATFORM_API BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);

// Clipping. Each call answers the kind of region that is left to draw in.

// Takes a copy of `region`, which is in pixels whatever the origin. Null ends the clipping.
VXPLATFORM_API int SelectClipRgn(HDC dc, HRGN region);
VXPLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
VXPLATFORM_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
VXPLATFORM_API int GetClipBox(HDC dc, RECT* box);
