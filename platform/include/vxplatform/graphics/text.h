// Measuring and drawing text in the selected font.
//
// Narrow text is Windows-1252. Every character has a whole width of its own, whatever its neighbours are, so
// the width of a text is the sum of the widths of its characters.
#pragma once

#include "vxplatform/graphics/device_context.h"

inline constexpr BYTE TMPF_TRUETYPE = 4;

struct TEXTMETRICA {
  LONG tmHeight;  // Ascent and descent.
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  BYTE tmPitchAndFamily;
};

VXPLATFORM_API BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
VXPLATFORM_API BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);

// Also answers how many characters fit into `maxWidth`, and the width up to the end of each of those. `fit`
// and `ends` may be null.
VXPLATFORM_API BOOL GetTextExtentExPointA(HDC dc, const char* text, int count, int maxWidth, int* fit,
                                          int* ends, SIZE* size);

// From now on, spreads `extra` pixels over every `breaks` spaces of a text.
VXPLATFORM_API BOOL SetTextJustification(HDC dc, int extra, int breaks);

inline constexpr UINT ETO_OPAQUE = 2;   // Fill `rect` with the background colour first.
inline constexpr UINT ETO_CLIPPED = 4;  // Draw nothing outside `rect`.

// One line, placed as SetTextAlign says. `advances`, unless null, replaces the width of each character.
VXPLATFORM_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                                UINT count, const int* advances);
VXPLATFORM_API BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);

inline constexpr UINT DT_LEFT = 0;
inline constexpr UINT DT_TOP = 0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;  // This and DT_BOTTOM only with DT_SINGLELINE.
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_WORDBREAK = 0x10;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_EXPANDTABS = 0x40;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_EXTERNALLEADING = 0x200;
inline constexpr UINT DT_CALCRECT = 0x400;  // Draw nothing; move the right and bottom edges to fit the text.
inline constexpr UINT DT_NOPREFIX = 0x800;  // Without it, "&x" is an underlined x and "&&" an ampersand.
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Lays a text out in `rect` and answers how far below the rectangle's top it ends. A negative count means up
// to the NUL. The text alignment must be TA_LEFT | TA_TOP.
VXPLATFORM_API int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);
VXPLATFORM_API int DrawTextW(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format);
