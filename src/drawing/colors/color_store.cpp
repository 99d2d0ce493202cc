/*
 * Holds the rules for a colour record's GDI objects, the choice of the store and the lookup of the
 * colour an id shows. A record's brush and pen are deleted whenever its colour changes, and a
 * pattern's colour is measured on its first lookup.
 */
#include "drawing/colors/color_store.h"

#include <utility>

#include "core/ini_switch.h"
#include "drawing/colors/well_known_colors.h"
#include "drawing/scoped_gdi.h"
#include "drawing/tiling.h"
#include "vxplatform/graphics/shapes.h"

namespace {

// The mean of the first four pixels of the top row.
std::optional<GlueColorTag> ComputePatternColor(HBITMAP pattern) {
  constexpr int kSamples = 4;
  const DesktopDC desktop;
  const ScratchDC strip(CreateCompatibleBitmap(desktop, kSamples, 1));
  if (!strip) return {};
  TileBitmap(strip, {0, 0, kSamples, 1}, pattern);

  int red = 0, green = 0, blue = 0;
  for (int x = 0; x < kSamples; ++x) {
    const COLORREF pixel = GetPixel(strip, x, 0);
    red += GetRValue(pixel);
    green += GetGValue(pixel);
    blue += GetBValue(pixel);
  }
  // Integer division rounds down: two white and two black pixels give 510 / 4 = 127 in each
  // channel.
  return ToGlueColor(RGB(red / kSamples, green / kSamples, blue / kSamples));
}

}  // namespace

// Clearing the handle lets the next request make a new brush in the current colour.
void ColorRecord::DeleteBrush() { DeleteObject(std::exchange(brush, nullptr)); }
void ColorRecord::DeletePen() { DeleteObject(std::exchange(pen, nullptr)); }

void ColorRecord::SetColor(GlueColorTag newColor) {
  DeleteBrush();
  DeletePen();
  color = newColor;
}

void ColorRecord::Reset(GlueColorTag newColor, HBITMAP newPattern) {
  SetColor(newColor);
  // The old bitmap is deleted, so `newPattern` must not be the one already held. The mono type
  // stays as it was.
  DeleteObject(std::exchange(hPattern, newPattern));
  isPattern = newPattern != nullptr;
  patternColorKnown = false;
}

ColorStore& Colors() {
  // Chosen at the first call and fixed from then on, since ids of one store mean nothing in the
  // other.
  static ColorStore& store = ReadIniSwitch("COLORS", "Classic", true) ? ClassicColors() : ManagedColors();
  return store;
}

GlueColorTag GetResolvedColor(ColorId id) {
  if (id < 0) return id == kColorWhite ? kWhite : kBlack;
  const ColorRecord* record = Colors().GetColorRecord(id);
  if (!record) return kBlack;
  if (record->isPattern && !record->patternColorKnown) {
    // Measuring adds no record, so `record` still points to the right place and shows the new
    // average below.
    Colors().SetColorForPattern(id, ComputePatternColor(record->hPattern));
  }
  return record->color;
}

ColorId FindExactColorId(GlueColorTag color) { return Colors().FindColor(color, std::nullopt); }
