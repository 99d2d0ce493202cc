// Raster operations: the one way in which unsmoothed drawing reaches a surface.
#pragma once

#include "graphics/context.h"

namespace Platform {

// A boolean function of brush, source and destination.
class RasterOp {
 public:
  // From a code such as SRCCOPY.
  static constexpr RasterOp Ternary(DWORD code) { return RasterOp(static_cast<BYTE>(code >> 16)); }

  // From a mode such as R2_XORPEN, which is 1 more than a truth table over brush and destination.
  static constexpr RasterOp Binary(int mode) {
    const int withoutBrush = (mode - 1) & 3;
    const int withBrush = (mode - 1) >> 2;
    return RasterOp(static_cast<BYTE>(withoutBrush * 0x05 | withBrush * 0x50));
  }

  constexpr bool UsesBrush() const { return m_table >> 4 != (m_table & 0x0F); }
  constexpr bool UsesSource() const { return (m_table >> 2 & 0x33) != (m_table & 0x33); }
  constexpr bool UsesDestination() const { return (m_table >> 1 & 0x55) != (m_table & 0x55); }

  constexpr Pixel operator()(Pixel brush, Pixel source, Pixel destination) const {
    const auto byDestination = [&](int row) { return Choose(destination, Entry(row + 1), Entry(row)); };
    const auto bySource = [&](int row) { return Choose(source, byDestination(row + 2), byDestination(row)); };
    return Choose(brush, bySource(4), bySource(0));
  }

  friend constexpr bool operator==(RasterOp, RasterOp) = default;

 private:
  explicit constexpr RasterOp(BYTE table) : m_table(table) {}

  constexpr Pixel Entry(int row) const { return m_table >> row & 1 ? ~Pixel{0} : 0; }
  static constexpr Pixel Choose(Pixel by, Pixel ifSet, Pixel ifClear) {
    return (by & ifSet) | (~by & ifClear);
  }

  BYTE m_table;
};

inline constexpr RasterOp kPaintOver = RasterOp::Binary(R2_COPYPEN);

// These take pixel coordinates, and keep to what the context may draw on.

void Paint(const Context& context, const RECT& rect, COLORREF color, RasterOp operation = kPaintOver);
void Paint(const Context& context, const Area& area, COLORREF color, RasterOp operation);

// Combines `rect` with the pixels of `source` whose corner is at `from`, and with the selected brush.
// `source` is not the context's own surface.
void Transfer(const Context& context, const RECT& rect, const Surface& source, POINT from,
              RasterOp operation);

// Lays a picture over `rect`, scaled to fit. False when there is not the memory.
bool Blend(const Context& context, const RECT& rect, int width, int height, std::span<const uint32_t> argb);

// The same pixel in the form that Cairo blends.
uint32_t Premultiplied(uint32_t argb);

}  // namespace Platform
