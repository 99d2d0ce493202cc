// Pictures that come from outside: device-independent bitmaps and icons.
//
// A packed DIB is a BITMAPINFOHEADER, a colour table and the rows, each padded to 32 bits, the bottom one
// first unless the height is negative. It is not compressed and has 1, 4, 8, 24 or 32 bits a pixel.
#pragma once

#include <span>

#include "vxplatform/graphics/handles.h"

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;  // The length of the colour table; 0 for as many as 8 or fewer bits can tell apart.
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4);

// A colour bitmap with the pixels of a packed DIB, whose header is trusted. Null for a format not named
// above.
VXPLATFORM_API HBITMAP CreateDIBitmap(const void* packedDib);

// Resource types, for MAKEINTRESOURCEA.
inline constexpr int RT_BITMAP = 2;
inline constexpr int RT_ICON = 3;

// Icons have an alpha value for each pixel. The caller ends each with DestroyIcon.

// The icon in the module's resource `id` of type RT_ICON: a packed DIB of twice the height, whose colour rows
// are followed by rows of one bit that is set where the icon is clear. Null when it is missing or damaged.
VXPLATFORM_API HICON LoadIconA(HINSTANCE module, int id);
VXPLATFORM_API BOOL DestroyIcon(HICON icon);

inline constexpr UINT DI_NORMAL = 3;
inline constexpr UINT DI_DEFAULTSIZE = 8;

// Draws the icon at the size given. A side of 0 is the icon's own, or 32 with DI_DEFAULTSIZE. With a
// `background`, the icon's rectangle is filled with that first. Icons have one frame, so `frame` is not read.
VXPLATFORM_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT frame,
                               HBRUSH background, UINT flags);
VXPLATFORM_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon);  // At 32 by 32.

namespace Platform {

// An icon from rows of 0xAARRGGBB, the top one first. The colours are not premultiplied.
VXPLATFORM_API HICON CreateIcon(int width, int height, std::span<const uint32_t> pixels);

// Writes all that `dc` draws on to a PNG file.
VXPLATFORM_API bool SavePng(HDC dc, const char* path);

}  // namespace Platform
