// Colours by id, and the brushes and pens that draw them.
//
// The colours live in one of two stores, chosen once for the process by [COLORS] Classic in the data ini
// file:
//
// - The classic store (the default) gives every creation an id of its own, which its creator may change and
//   should destroy. A freed id is used again.
// - The managed store (Classic=0) gives equal colours one id, whatever their mono types, and never changes or
//   frees one.
//
// Code that keeps the id that SetVeskColor answers, and destroys what it creates, is right in both. A
// creation answers kColorNone when memory or ids run out. An id that names nothing is black.
//
// A pattern is an id whose fills tile a bitmap. Its lines are black.
//
// With `mono` set, a function gives the black or white that stands in for the colour on a monochrome device.
// For the user-interface thread only.
#pragma once

#include "vxplatform/graphics/handles.h"
#include "vxtools/core/color.h"
#include "vxtools/drawing/color_ids.h"
#include "vxtools/export.h"

// ---- Making and ending ids

VXTOOLS_API ColorId CreateVeskColor(GlueColorTag color, MonoColorType mono);
VXTOOLS_API ColorId CreateVeskColor2(int red, int green, int blue);  // 8-bit channels; black in monochrome.

// The id takes `bitmap` over. The other arguments say which pattern it is: when the managed store has that
// one already, it answers its id and `bitmap` stays the caller's.
VXTOOLS_API ColorId CreateVeskPattern(HBITMAP bitmap, HINSTANCE module, int16_t key1, int16_t key2);

// An id of the same colour for the caller to change or destroy; 0 when `id` names nothing.
VXTOOLS_API ColorId DuplicateVeskColor(ColorId id);

// A new colour with `amount` taken off each 16-bit channel, as far as the channel's range allows.
VXTOOLS_API ColorId DarkenVeskColor(ColorId id, int16_t amount, bool mono);

// A new colour that is `alpha` of `id` and for the rest `other`. Answers `id` unless `alpha` is from 0 to 1.
VXTOOLS_API ColorId GlueApplyAlphaBlending(ColorId id, float alpha, ColorId other);

// Answers an id that has the colour: `id` itself if it is a caller's in the classic store, and otherwise a
// new one. A negative id is answered as it is; one that the classic store does not have gives kColorNone.
VXTOOLS_API ColorId SetVeskColor(ColorId id, GlueColorTag color, MonoColorType mono);

// The two do the same, and nothing to a well-known colour.
VXTOOLS_API void DestroyVeskColor(ColorId id);
VXTOOLS_API void DestroyVeskPattern(ColorId id);

// ---- Asking

// The lowest id with this colour and, in the classic store, this mono type; 0 when there is none.
VXTOOLS_API ColorId FindVeskColor(GlueColorTag color, MonoColorType mono);

// A pattern gives pure red.
VXTOOLS_API void GetVeskColor(bool mono, ColorId id, GlueColorTag* color);
VXTOOLS_API COLORREF GlueColorIdToColorRef(ColorId id);

VXTOOLS_API bool VeskColorIsPattern(ColorId id);

// Whether a device that draws in `b` need do nothing to draw in `a`. Never for an id below 1; and in the
// classic store not the first time that it is asked after the colour was made or changed.
VXTOOLS_API bool IsSameColor(ColorId a, ColorId b);

// ---- Graphics objects

// These belong to the id, and last until its colour changes or they are released. They may be null when `id`
// names nothing. The pattern is null unless `id` is one, and always with `mono`.
VXTOOLS_API HBRUSH GetVeskBrush(bool mono, ColorId id);
VXTOOLS_API HPEN GetVeskPen(bool mono, ColorId id);
VXTOOLS_API HBITMAP GetVeskPattern(bool mono, ColorId id);

// Deletes the object until it is next asked for. Ids below CMGR_LAST_DEFCOLOR keep theirs.
VXTOOLS_API void ReleaseVeskBrush(ColorId id);
VXTOOLS_API void ReleaseVeskPen(ColorId id);

// A brush for the caller to delete.
VXTOOLS_API HBRUSH GetUnmanagedBrush(ColorId id);

// ---- Colour values

// The high byte of each channel, marked as relative to the palette while there is one.
VXTOOLS_API COLORREF GlueColorToColorRef(GlueColorTag color);

// `alpha` of `a` and for the rest `b`, rounded down.
VXTOOLS_API GlueColorTag GlueGetAlphaBlendedColor(const GlueColorTag& a, float alpha, const GlueColorTag& b);

// The dark and the light edge that make a face of this colour look raised.
VXTOOLS_API void GetShadowHiliteColors(GlueColorTag face, GlueColorTag* shadow, GlueColorTag* hilite);

namespace VxEnumerations {

enum PredefinedColorType : int32_t {
  kPredefinedWhite = 1,
  kPredefinedBlack,
  kPredefinedSilver,
  kPredefinedGray,
  kPredefinedRed,
  kPredefinedMaroon,
  kPredefinedYellow,
  kPredefinedOlive,
  kPredefinedLime,
  kPredefinedGreen,
  kPredefinedCyan,
  kPredefinedTeal,
  kPredefinedBlue,
  kPredefinedNavy,
  kPredefinedMagenta,
  kPredefinedPurple,
  kPredefinedCream,
  kPredefinedPaleYellow,
  kPredefinedDimGray,
  kPredefinedSlateGreen,
  kPredefinedSlateBlue,
  kPredefinedDarkGreen,
  kPredefinedGray77,  // These are named for their brightness in percent.
  kPredefinedGray40,
  kPredefinedGray85,
  kPredefinedGray45,
  kPredefinedGray29,
  kPredefinedGray20,
  kPredefinedGray73,
};

}  // namespace VxEnumerations

// Black for any other number.
VXTOOLS_API GlueColorTag GetRGBForColor(VxEnumerations::PredefinedColorType color);
