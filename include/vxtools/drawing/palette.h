// The application's palette, for displays that have only 256 colours.
#pragma once

#include "vxplatform/graphics/handles.h"
#include "vxtools/export.h"

// `palette` stays the caller's, and may be null. On a palette display the current palette is then a copy in
// which the system's static colours have taken the place of spare black entries; elsewhere it is `palette`.
VXTOOLS_API void SetHVXPalette(HPALETTE palette);

// The current palette, or null. It lasts until the next SetHVXPalette or ColorMgrUpdateColors.
VXTOOLS_API HPALETTE GetHVXPalette();

// Sent to a window and its children when they need not repaint after a palette was realized. wParam is the
// window that realized it.
inline constexpr UINT kPaletteRealizedMessage = 1184;

// Realizes the current palette for `window`, which is repainted if that changed its colours. With
// `changedElsewhere`, `changer` has changed the system palette, and the window's pixels are remapped instead.
VXTOOLS_API void RealizeVXPalette(HWND window, int changedElsewhere, HWND changer);

// Selects and realizes the current palette in `dc`. `*previous` is the palette to put back, or null when
// there is no current one. Answers whether any entry was mapped.
VXTOOLS_API bool GDrawSetUpPalette(HDC dc, HPALETTE* previous, bool background);

// Writes the current palette to the event log, if it has all 256 entries.
VXTOOLS_API void DumpPalette();
