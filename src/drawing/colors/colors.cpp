/*
 * Offers callers colours, brushes, pens and patterns by id, on top of whichever store Colors()
 * selects. Negative ids have no record and are dealt with here, before the store is asked. Brushes
 * and pens are made on first use and cached in the record, which owns them until the colour
 * changes or they are released. Changing or blending a colour can return a different id from the
 * one passed in, so callers must go on with the result.
 */
#include "vxtools/drawing/colors.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "drawing/colors/color_store.h"
#include "drawing/colors/well_known_colors.h"
#include "vxtools/drawing/palette.h"

namespace {

// This high byte makes a COLORREF a PALETTERGB value, which GDI matches to the nearest entry of
// the logical palette in the DC.
constexpr COLORREF kRelativeToPalette = 0x02000000;

// Loud, so that whoever uses a pattern as a plain colour sees it.
constexpr GlueColorTag kPatternStandIn = Rgb(0xFF0000);

// From kPredefinedWhite on.
constexpr GlueColorTag kPredefinedColors[] = {Rgb(0xFFFFFF),
                                              Rgb(0x000000),
                                              {0xC000, 0xC000, 0xC000},
                                              Rgb(0x808080),
                                              Rgb(0xFF0000),
                                              Rgb(0x800000),
                                              Rgb(0xFFFF00),
                                              Rgb(0x808000),
                                              Rgb(0x00FF00),
                                              Rgb(0x008000),
                                              Rgb(0x00FFFF),
                                              Rgb(0x008080),
                                              Rgb(0x0000FF),
                                              Rgb(0x000080),
                                              Rgb(0xFF00FF),
                                              Rgb(0x800080),
                                              {0xFFFF, 0xFFFF, 0xC000},
                                              Rgb(0xFFFF80),
                                              Rgb(0x666666),
                                              Rgb(0x669999),
                                              Rgb(0x666699),
                                              Rgb(0x006600),
                                              Rgb(0xC5C5C5),
                                              Rgb(0x666666),
                                              Rgb(0xD8D8D8),
                                              Rgb(0x747474),
                                              Rgb(0x4B4B4B),
                                              Rgb(0x323232),
                                              Rgb(0xBABABA)};
// GetRGBForColor indexes the table by number, so its length must match the last number. The order
// of the rows is not checked.
static_assert(std::size(kPredefinedColors) == VxEnumerations::kPredefinedGray73);

ColorRecord* RecordOf(ColorId id) { return id < 0 ? nullptr : Colors().GetColorRecord(id); }

// Goes through GetVeskColor, so a pattern comes out as kPatternStandIn and not as its average.
GlueColorTag ColorOf(ColorId id, bool mono = false) {
  GlueColorTag color;
  GetVeskColor(mono, id, &color);
  return color;
}

// Applies `function` to the red of each colour, then to the green and to the blue.
template <class Function, class... Color>
GlueColorTag ByChannel(Function function, const Color&... colors) {
  // The cast keeps 16 bits of each result, so `function` has to stay within 0 to 65535 or the
  // channel wraps.
  return {static_cast<uint16_t>(function(colors.red...)), static_cast<uint16_t>(function(colors.green...)),
          static_cast<uint16_t>(function(colors.blue...))};
}

// Brushes and pens follow the same rules.
struct Brushes {
  static constexpr auto kCached = &ColorRecord::brush;
  static HBRUSH Make(COLORREF color) { return CreateSolidBrush(color); }
  static HBRUSH White() { return GetStockBrush(WHITE_BRUSH); }
  static HBRUSH Black() { return GetStockBrush(BLACK_BRUSH); }
  static HBRUSH None() { return GetStockBrush(NULL_BRUSH); }
};

struct Pens {
  static constexpr auto kCached = &ColorRecord::pen;
  static HPEN Make(COLORREF color) { return CreatePen(PS_SOLID, 1, color); }
  static HPEN White() { return GetStockPen(WHITE_PEN); }
  static HPEN Black() { return GetStockPen(BLACK_PEN); }
  static HPEN None() { return GetStockPen(NULL_PEN); }
};

template <class Tools>
auto GetTool(bool mono, ColorId id) -> decltype(Tools::None()) {
  // The three special ids are answered with stock objects before any lookup, because RecordOf
  // would turn a negative id into null.
  if (id == kColorWhite) return Tools::White();
  if (id == kColorBlack) return Tools::Black();
  if (id == kColorNone) return Tools::None();

  ColorRecord* record = RecordOf(id);
  if (!record) return nullptr;
  // A pattern has no single colour to make a tool from, so black is used; GetVeskPattern gives the
  // bitmap itself.
  if (record->isPattern) return Tools::Black();
  if (mono) return record->mono == MONO_BLACK ? Tools::Black() : Tools::White();
  auto& cached = record->*Tools::kCached;
  // The handle belongs to the record and must not be deleted by the caller. ColorRecord::SetColor
  // drops it, so a cached tool always has the record's colour.
  if (!cached) cached = Tools::Make(GlueColorToColorRef(record->color));
  return cached;
}

// Ids below CMGR_LAST_DEFCOLOR yield null, so releasing one of them does nothing and its tools
// stay cached.
ColorRecord* ReleasableRecordOf(ColorId id) { return id >= CMGR_LAST_DEFCOLOR ? RecordOf(id) : nullptr; }

}  // namespace

ColorId CreateVeskColor(GlueColorTag color, MonoColorType mono) { return Colors().AddColor(color, mono); }

ColorId CreateVeskColor2(int red, int green, int blue) {
  return CreateVeskColor(ToGlueColor(RGB(red, green, blue)), MONO_BLACK);
}

ColorId CreateVeskPattern(HBITMAP bitmap, HINSTANCE module, int16_t key1, int16_t key2) {
  // The module and the two keys identify the pattern. Only the managed store uses them, to give
  // equal patterns one id.
  return Colors().AddPattern(bitmap, {module, key1, key2});
}

ColorId DuplicateVeskColor(ColorId id) {
  // White, black and none have no record to copy, so they are turned into real colours here; none
  // becomes black. Other negative ids give kColorDefault.
  if (id == kColorWhite) return CreateVeskColor(kWhite, MONO_WHITE);
  if (id == kColorBlack || id == kColorNone) return CreateVeskColor(kBlack, MONO_BLACK);
  return id < 0 ? ColorId{kColorDefault} : Colors().Duplicate(id);
}

ColorId DarkenVeskColor(ColorId id, int16_t amount, bool mono) {
  // `amount` is on the 16-bit scale of a channel: 0x8000 less 0x1000 is 0x7000, while 0x0800 less
  // 0x1000 stops at 0. A negative amount lightens.
  const auto darken = [&](int channel) { return std::clamp(channel - amount, 0, UINT16_MAX); };
  return CreateVeskColor(ByChannel(darken, ColorOf(id, mono)), MONO_WHITE);
}

ColorId GlueApplyAlphaBlending(ColorId id, float alpha, ColorId other) {
  // Written as a negation so that a NaN is turned away too. The result is then `id` itself and no
  // new colour, which matters to a caller who destroys it later.
  if (!(alpha >= 0 && alpha <= 1)) return id;
  return CreateVeskColor(GlueGetAlphaBlendedColor(ColorOf(id), alpha, ColorOf(other)), MONO_WHITE);
}

ColorId SetVeskColor(ColorId id, GlueColorTag color, MonoColorType mono) {
  // The classic store recolours a caller's own id in place but adds a colour for a well-known one.
  // The managed store leaves the old id alone in both cases.
  return id < 0 ? id : Colors().Change(id, color, mono);
}

void DestroyVeskColor(ColorId id) {
  if (id >= 0) Colors().Destroy(id);
}

void DestroyVeskPattern(ColorId id) { DestroyVeskColor(id); }

ColorId FindVeskColor(GlueColorTag color, MonoColorType mono) { return Colors().FindColor(color, mono); }

void GetVeskColor(bool mono, ColorId id, GlueColorTag* color) {
  const ColorRecord* record = RecordOf(id);
  if (!record) {
    *color = id == kColorWhite ? kWhite : kBlack;
  } else if (mono) {
    *color = record->mono == MONO_BLACK ? kBlack : kWhite;
  } else {
    *color = record->isPattern ? kPatternStandIn : record->color;
  }
}

COLORREF GlueColorIdToColorRef(ColorId id) { return GlueColorToColorRef(ColorOf(id)); }

bool VeskColorIsPattern(ColorId id) {
  const ColorRecord* record = RecordOf(id);
  return record && record->isPattern;
}

// With the classic store this consumes the changed flag, so two calls after one change return
// false and then true. The flag is left untouched when the ids differ or are not positive.
bool IsSameColor(ColorId a, ColorId b) { return a == b && a > 0 && Colors().IsUnchanged(a); }

HBRUSH GetVeskBrush(bool mono, ColorId id) { return GetTool<Brushes>(mono, id); }
HPEN GetVeskPen(bool mono, ColorId id) { return GetTool<Pens>(mono, id); }

HBITMAP GetVeskPattern(bool mono, ColorId id) {
  const ColorRecord* record = RecordOf(id);
  return record && !mono ? record->hPattern : nullptr;
}

void ReleaseVeskBrush(ColorId id) {
  // Handles given out earlier for this id stop being valid. The next request makes a new brush.
  if (ColorRecord* record = ReleasableRecordOf(id)) record->DeleteBrush();
}

void ReleaseVeskPen(ColorId id) {
  if (ColorRecord* record = ReleasableRecordOf(id)) record->DeletePen();
}

HBRUSH GetUnmanagedBrush(ColorId id) {
  const ColorRecord* record = RecordOf(id);
  // Each call makes a separate brush from the stored colour, outside the cache. An id without a
  // record falls back to GetVeskBrush, which has stock brushes for white, black and none.
  return record ? CreateSolidBrush(GlueColorToColorRef(record->color)) : GetVeskBrush(false, id);
}

COLORREF GlueColorToColorRef(GlueColorTag color) {
  // Keeps the high byte of each 16-bit channel, so 0xC000 becomes 0xC0. The palette flag is set
  // only while there is a palette.
  return RGB(color.red >> 8, color.green >> 8, color.blue >> 8) | (GetHVXPalette() ? kRelativeToPalette : 0);
}

GlueColorTag GlueGetAlphaBlendedColor(const GlueColorTag& a, float alpha, const GlueColorTag& b) {
  // An alpha outside 0 to 1 may take a channel out of its range, and then it wraps.
  const auto blend = [&](float first, float second) {
    // `alpha` is the share of `a`, and fractions are cut off: half of 0xFFFF over 0 is 32767.5 and
    // gives 0x7FFF.
    return std::llround(std::trunc(first * alpha + second * (1 - alpha)));
  };
  return ByChannel(blend, a, b);
}

void GetShadowHiliteColors(GlueColorTag face, GlueColorTag* shadow, GlueColorTag* hilite) {
  if (face == ColorOf(CMGR_LTGRAY) || face == ColorOf(CMGR_FORMFACE)) {
    *shadow = ToGlueColor(GetSysColor(COLOR_BTNSHADOW));
    *hilite = ToGlueColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  } else {
    *shadow = ByChannel([](int channel) { return channel * 5 / 6; }, face);
    *hilite = ToGlueColor(GetSysColor(COLOR_WINDOW));
  }
}

GlueColorTag GetRGBForColor(VxEnumerations::PredefinedColorType color) {
  // Numbers start at 1, so 1 is the first row, white. Zero and numbers past the table give black.
  return color >= 1 && color <= std::ssize(kPredefinedColors) ? kPredefinedColors[color - 1] : kBlack;
}
