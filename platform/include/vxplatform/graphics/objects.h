// What a device context draws with: pens, brushes, fonts, bitmaps and regions.
//
// Whoever creates an object deletes it with DeleteObject. A creation that fails answers null.
#pragma once

#include "vxplatform/graphics/handles.h"

// Gives up the caller's hold on an object. One that is selected into a device context lives on until it is
// deselected; a stock object is not affected at all.
VXPLATFORM_API BOOL DeleteObject(HGDIOBJ object);

// Fills in the LOGPEN, LOGBRUSH, LOGFONTA or BITMAP of an object and answers its size; 0 when there is no
// such object or `size` is too small.
VXPLATFORM_API int GetObjectA(HGDIOBJ object, int size, void* description);

// Stock objects. Each function answers null for a number of another kind.

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

VXPLATFORM_API HBRUSH GetStockBrush(int number);
VXPLATFORM_API HPEN GetStockPen(int number);
VXPLATFORM_API HFONT GetStockFont(int number);

// Pens

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // Only x counts.
  COLORREF lopnColor;
};

// A width of 0 draws as 1. A pen wider than that has a round tip and is solid whatever its style.
VXPLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);

// Brushes

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
};

VXPLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);

// Fonts

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr int LF_FACESIZE = 32;

// Of these, the height, the weight, the three styles, the quality and the face decide how text looks.
struct LOGFONTA {
  LONG lfHeight;  // In pixels: of the whole cell when positive, of the em when negative. 0 is a default.
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60, "Font descriptions are compared byte by byte, so there is no padding.");

// "Arial", "Times New Roman" and "Courier New" are served by the Liberation faces, which have the same
// widths. A face that is not installed is served as "Arial".
VXPLATFORM_API HFONT CreateFontIndirectA(const LOGFONTA* description);

// Bitmaps. A bitmap has either one bit a pixel (0 black, 1 white) or true colour. No side is below 1 or above
// 32767 pixels.

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;  // From one row to the next.
  WORD bmPlanes;      // 1.
  WORD bmBitsPixel;   // 1 or 32.
  const void* bmBits;
};

// `bmBits` holds the rows from the top down, or is null for a black bitmap. In a row of single bits the
// highest comes first; a colour pixel is blue, green, red and a spare byte.
VXPLATFORM_API HBITMAP CreateBitmapIndirect(const BITMAP* description);

// The same, with each row padded to 16 bits.
VXPLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// A black bitmap of the kind that `dc` draws on at present.
VXPLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Regions. As with a rectangle, the right and bottom edges of a shape lie outside it.

inline constexpr int ALTERNATE = 1;  // Inside is what an odd number of edges surround.
inline constexpr int WINDING = 2;    // Inside is whatever the outline winds round.

// The kinds of region that calls answer; 0 is failure.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

VXPLATFORM_API HRGN CreateRectRgnIndirect(const RECT* rect);
VXPLATFORM_API HRGN CreateEllipticRgnIndirect(const RECT* bounds);
VXPLATFORM_API HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
VXPLATFORM_API int OffsetRgn(HRGN region, int dx, int dy);
VXPLATFORM_API int GetRgnBox(HRGN region, RECT* box);
VXPLATFORM_API BOOL PtInRegion(HRGN region, int x, int y);
