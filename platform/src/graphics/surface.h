// The pixels of a bitmap or a window.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <memory>

#include "graphics/area.h"
#include "owned.h"
#include "vxplatform/graphics/handles.h"

namespace Platform {

// 0x..RRGGBB. The top byte means nothing, and Cairo and the raster operations leave anything in it.
using Pixel = uint32_t;

inline constexpr Pixel kColorBits = 0xFFFFFF;
inline constexpr Pixel kBlackPixel = 0;
inline constexpr Pixel kWhitePixel = kColorBits;

constexpr Pixel ToPixel(COLORREF color) {
  return Pixel{GetRValue(color)} << 16 | Pixel{GetGValue(color)} << 8 | GetBValue(color);
}

// The two layouts are mirror images.
constexpr COLORREF ToColorRef(Pixel pixel) { return ToPixel(pixel); }

// Black or white, whichever is nearer.
constexpr Pixel ToMonochrome(Pixel pixel) {
  const int sum = GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel);
  return 2 * sum > 3 * 255 ? kWhitePixel : kBlackPixel;
}

// A monochrome surface has 32 bits a pixel like any other, so one set of routines serves both.
class Surface {
 public:
  static constexpr int kMaxSide = 32767;

  // A black surface; null when a side is out of range or there is not the memory.
  static std::shared_ptr<Surface> Create(int width, int height, bool monochrome = false);

  Surface(pixman_image_t* image, bool monochrome);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  RECT Bounds() const { return {0, 0, m_width, m_height}; }
  bool IsMonochrome() const { return m_monochrome; }

  Pixel* Row(int y) const { return m_pixels + ptrdiff_t{y} * m_width; }

  // The nearest pixel that this surface can hold.
  Pixel PixelFor(COLORREF color) const {
    return m_monochrome ? ToMonochrome(ToPixel(color)) : ToPixel(color);
  }

  // Both rectangles must lie inside their surfaces, and must not be the same pixels.
  void Fill(const RECT& box, Pixel pixel);
  void Copy(const RECT& box, const Surface& source, POINT from);

  // Draws on the same pixels, and lives as long as they do.
  cairo_t* Cairo();

 private:
  pixman_image_t* m_image;
  Pixel* m_pixels;
  int m_width, m_height;
  bool m_monochrome;
  cairo_t* m_cairo = nullptr;
};

// Lends out a surface's Cairo context, clipped to the part of `rect` that lies in `area`.
class CairoScope {
 public:
  CairoScope(Surface& surface, const Area& area, const RECT& rect);
  CairoScope(const CairoScope&) = delete;
  CairoScope& operator=(const CairoScope&) = delete;
  ~CairoScope();

  operator cairo_t*() const { return m_cairo; }
  void SetColor(Pixel pixel, BYTE alpha = 255) const;

 private:
  Surface& m_surface;
  cairo_t* m_cairo;
  RECT m_touched;
};

}  // namespace Platform
