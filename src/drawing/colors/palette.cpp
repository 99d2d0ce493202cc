/*
 * Holds the application's palette, fills gaps in a copy of it with the system's static colours,
 * and selects and realizes the result in windows and device contexts. SetHVXPalette stores the
 * source and rebuilds the copy at once; the painting functions then ask GetHVXPalette, which gives
 * the copy if there is one and the source otherwise. A handle got earlier should not be kept
 * across a change of source, since the old copy is released then.
 */
#include "vxtools/drawing/palette.h"

#include <algorithm>
#include <array>

#include "drawing/colors/merged_palette.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/display.h"
#include "vxtools/drawing/imports/viewkit_appearance.h"

namespace {

constexpr int kEntries = LOGPALETTE::kMaxEntries;
constexpr int kStaticColorsPerEnd = 10;

using Entries = std::array<PALETTEENTRY, kEntries>;

// Leaves out peFlags, so entries that differ in their flags alone count as the same colour.
COLORREF ColorOf(const PALETTEENTRY& entry) { return RGB(entry.peRed, entry.peGreen, entry.peBlue); }

// Static colours that the source lacks take its black entries from the end down. Its first entry stays.
LOGPALETTE Merge(const Entries& source, const Entries& system) {
  LOGPALETTE merged = {LOGPALETTE::kVersion, kEntries};
  std::ranges::copy(source, merged.palPalEntry);

  // With black at just 255 and 200 and three static colours missing, the first goes to 255, the
  // second to 200, and the third is dropped once spare has run down to 0.
  int spare = kEntries - 1;
  for (int i = 0; i < kEntries; ++i) {
    const bool isStatic = i < kStaticColorsPerEnd || i >= kEntries - kStaticColorsPerEnd;
    if (!isStatic || std::ranges::count(source, ColorOf(system[i]), ColorOf) > 0) continue;
    while (spare > 0 && ColorOf(merged.palPalEntry[spare]) != RGB(0, 0, 0)) --spare;
    if (spare > 0) merged.palPalEntry[spare] = system[i];
  }
  return merged;
}

void RealizeInWindow(HDC dc, HWND window, bool changedElsewhere, HWND changer) {
  const bool changed = RealizePalette(dc) > 0;
  if (changedElsewhere) {
    // Remaps the pixels in place, which is quicker than a repaint but less exact.
    UpdateColors(dc);
    TellWindowAndChildren(window, kPaletteRealizedMessage, reinterpret_cast<WPARAM>(changer), 0);
  } else if (changed) {
    InvalWindowAndChildren(window);
    UpdateWindow(window);
  } else {
    TellWindowAndChildren(window, kPaletteRealizedMessage, reinterpret_cast<WPARAM>(window), 0);
  }
}

}  // namespace

AMergedPalette& AMergedPalette::Instance() {
  static AMergedPalette palette;
  return palette;
}

void AMergedPalette::SetSourcePalette(HPALETTE source) {
  m_source = source;
  Rebuild();
}

void AMergedPalette::Rebuild() {
  // Goes first, so that each early return below leaves Current with the source palette.
  ReleaseMerged();
  if (!m_source) return;
  const DesktopDC desktop;
  const int colors = GetDeviceCaps(desktop, NUMCOLORS);
  // Merging is for displays that report 20 or 256 colours; those deeper than 8 bits report -1.
  if (colors != 2 * kStaticColorsPerEnd && colors != kEntries) return;

  Entries source, system;
  // A source with fewer than 256 entries is used as it is.
  if (GetPaletteEntries(m_source, 0, kEntries, source.data()) != kEntries) return;
  if (GetSystemPaletteEntries(desktop, 0, kEntries, system.data()) != kEntries) return;
  const LOGPALETTE merged = Merge(source, system);
  m_merged = ScopedObject<HPALETTE>(CreatePalette(&merged));
}

void SetHVXPalette(HPALETTE palette) { AMergedPalette::Instance().SetSourcePalette(palette); }
HPALETTE GetHVXPalette() { return AMergedPalette::Instance().Current(); }

void RealizeVXPalette(HWND window, int changedElsewhere, HWND changer) {
  // The windows that hear of the palette may answer by realizing it.
  static bool running = false;
  if (running || !GetHVXPalette()) return;
  running = true;

  const HDC dc = GetDC(window);
  const HPALETTE previous = SelectPalette(dc, GetHVXPalette(), false);
  RealizeInWindow(dc, window, changedElsewhere, changer);
  SelectPalette(dc, previous, true);
  ReleaseDC(window, dc);
  running = false;
}

bool GDrawSetUpPalette(HDC dc, HPALETTE* previous, bool background) {
  *previous = nullptr;
  const HPALETTE palette = GetHVXPalette();
  if (!palette) return false;
  *previous = SelectPalette(dc, palette, background);
  // Makes the next RealizePalette map the palette afresh instead of keeping its earlier mapping.
  if (!background) UnrealizeObject(palette);
  return RealizePalette(dc) > 0;
}

void DumpPalette() {
  Entries entries;
  if (GetPaletteEntries(GetHVXPalette(), 0, kEntries, entries.data()) != kEntries) return;
  for (int i = 0; i < kEntries; ++i) {
    VX_LOG("HVX Palette: Entry %d contains  R= %d, G=%d, B=%d \n", i, entries[i].peRed, entries[i].peGreen,
           entries[i].peBlue);
  }
}
