// Moving rectangles of pixels between device contexts.
//
// A raster operation combines the brush, the source and the destination bit by bit. Its third byte is the
// truth table, indexed by 4 * brush + 2 * source + destination; all 256 of them work.
//
// From monochrome to colour, 0 becomes the destination's text colour and 1 its background colour. From colour
// to monochrome, the source's background colour becomes 1 and every other colour 0.
#pragma once

#include "vxplatform/graphics/device_context.h"

inline constexpr DWORD BLACKNESS = 0x000042;
inline constexpr DWORD DSTINVERT = 0x550009;
inline constexpr DWORD SRCINVERT = 0x660046;
inline constexpr DWORD SRCAND = 0x8800C6;
inline constexpr DWORD SRCCOPY = 0xCC0020;
inline constexpr DWORD SRCPAINT = 0xEE0086;
inline constexpr DWORD PATCOPY = 0xF00021;
inline constexpr DWORD WHITENESS = 0xFF0062;

// For the operations that need no source.
VXPLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD operation);

// The two rectangles may overlap. What lies outside the source's pixels is left alone.
VXPLATFORM_API BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                           DWORD operation);

// Scales as SetStretchBltMode says. Fails when a size is negative or the source rectangle is empty.
VXPLATFORM_API BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight, DWORD operation);
