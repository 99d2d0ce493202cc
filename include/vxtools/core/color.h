// A colour as the application holds and stores it: three channels of 16 bits, of which only the high byte
// reaches the screen.
#pragma once

#include <compare>
#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// Colours are ordered by red, then green, then blue.
struct GlueColorTag {
  uint16_t red, green, blue;

  friend auto operator<=>(const GlueColorTag&, const GlueColorTag&) = default;
};
static_assert(sizeof(GlueColorTag) == 6);

// The colour with these 8-bit channels. Each is repeated in both bytes, except that 0x80 is exactly half.
constexpr GlueColorTag MakeGlueColor(uint8_t red, uint8_t green, uint8_t blue) {
  const auto widen = [](uint8_t c) { return static_cast<uint16_t>(c == 0x80 ? 0x8000 : c * 0x101); };
  return {widen(red), widen(green), widen(blue)};
}

// The same from a platform colour, whose flag byte is ignored.
VXTOOLS_API void GlueColorRefToColor(COLORREF colorRef, GlueColorTag* color);
