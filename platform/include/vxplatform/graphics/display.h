// The display's resolution, colour depth, system colours and palettes.
//
// Surfaces hold true colour at every depth. The depth decides what GetDeviceCaps reports, and whether there
// is a system palette for an application to realize its own into.
#pragma once

#include "vxplatform/graphics/handles.h"

inline constexpr int BITSPIXEL = 12;
inline constexpr int NUMCOLORS = 24;  // 2, 16 or, with a palette, the 20 static colours; -1 above 8 bits.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// 0 without a valid context, or for another index.
VXPLATFORM_API int GetDeviceCaps(HDC dc, int index);

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// Black for an index that is not named above.
VXPLATFORM_API COLORREF GetSysColor(int index);

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
  friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};

struct LOGPALETTE {
  static constexpr WORD kVersion = 0x300;
  static constexpr int kMaxEntries = 256;

  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[kMaxEntries];
};

// The caller ends it with DeleteObject.
VXPLATFORM_API HPALETTE CreatePalette(const LOGPALETTE* description);

// Both answer how many entries they copied. Only an 8-bit display has a system palette: its first ten and
// last ten entries are the static colours.
VXPLATFORM_API UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries);
VXPLATFORM_API UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries);

// Answers the palette that was selected before.
VXPLATFORM_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);

// Maps the selected palette to the system palette and answers how many entries that took: 0 without a system
// palette, or when it is mapped already. A foreground palette puts its colours between the static ones.
VXPLATFORM_API UINT RealizePalette(HDC dc);

// Has the next RealizePalette map a palette afresh. Other objects have nothing to forget.
VXPLATFORM_API BOOL UnrealizeObject(HGDIOBJ object);

// Brings the pixels up to date after the system palette changed. True colour always is.
VXPLATFORM_API BOOL UpdateColors(HDC dc);

namespace Platform {

struct DisplayMode {
  int pixelsPerInch = 96;
  int bitsPerPixel = 32;
};

VXPLATFORM_API void SetDisplayMode(DisplayMode mode);
VXPLATFORM_API void SetSystemColor(int index, COLORREF color);

}  // namespace Platform
