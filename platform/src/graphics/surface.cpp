/*
 * Holds a block of 32-bit pixels that pixman, Cairo and direct row access all share. Fill and Copy
 * go through pixman; smooth drawing goes through a CairoScope, which clips the surface's one
 * cached Cairo context for as long as the scope lives. Monochrome surfaces have the same layout,
 * and the scope brings the pixels it may have touched back to two colours when it ends.
 */
#include "graphics/surface.h"

#include <algorithm>

namespace Platform {
namespace {

constexpr int kBitsPerPixel = 32;

// pixman and Cairo count the bytes of an image in an int.
constexpr int64_t kMaxPixels = INT32_MAX / sizeof(Pixel);

}  // namespace

std::shared_ptr<Surface> Surface::Create(int width, int height, bool monochrome) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  // Checked in 64 bits, as two permitted sides can still make too many pixels together.
  if (int64_t{width} * height > kMaxPixels) return nullptr;
  // Without a buffer of its own to use, pixman allocates one, cleared to zero, and frees it with
  // the image.
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, 0);
  return image ? std::make_shared<Surface>(image, monochrome) : nullptr;
}

// Takes over the caller's reference to the image, which the destructor gives back.
Surface::Surface(pixman_image_t* image, bool monochrome)
    : m_image(image),
      m_pixels(pixman_image_get_data(image)),
      m_width(pixman_image_get_width(image)),
      m_height(pixman_image_get_height(image)),
      m_monochrome(monochrome) {}

Surface::~Surface() {
  // The Cairo context draws into the image's memory, so it goes first. Cairo accepts null here if
  // none was ever made.
  cairo_destroy(m_cairo);
  pixman_image_unref(m_image);
}

void Surface::Fill(const RECT& box, Pixel pixel) {
  const int width = box.right - box.left;
  // The row length is counted in 32-bit units, hence the plain width. Pixman answers false when it
  // cannot do the fill, and the loop below does it instead.
  if (pixman_fill(m_pixels, m_width, kBitsPerPixel, box.left, box.top, width, box.bottom - box.top, pixel))
    return;
  for (int y = box.top; y < box.bottom; ++y) std::fill_n(Row(y) + box.left, width, pixel);
}

void Surface::Copy(const RECT& box, const Surface& source, POINT from) {
  pixman_image_composite32(PIXMAN_OP_SRC, source.m_image, nullptr, m_image, from.x, from.y, 0, 0, box.left,
                           box.top, box.right - box.left, box.bottom - box.top);
}

cairo_t* Surface::Cairo() {
  // After an error Cairo ignores all drawing, so one impossible shape would otherwise spoil the surface for
  // good.
  if (m_cairo && cairo_status(m_cairo) == CAIRO_STATUS_SUCCESS) return m_cairo;
  cairo_destroy(m_cairo);
  const Owned<cairo_surface_t, cairo_surface_destroy> target(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pixels), CAIRO_FORMAT_RGB24,
                                          m_width, m_height, m_width * static_cast<int>(sizeof(Pixel))));
  // The Cairo context keeps its own reference to the target, so the local one may go.
  return m_cairo = cairo_create(target.get());
}

CairoScope::CairoScope(Surface& surface, const Area& area, const RECT& rect)
    : m_surface(surface), m_cairo(surface.Cairo()), m_touched(Overlap(area.Bounds(), rect)) {
  cairo_save(m_cairo);
  area.ForEachBoxIn(rect, [&](const RECT& box) {
    cairo_rectangle(m_cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
  });
  // The boxes together become the clip. If there were none the path is empty, and nothing can be
  // drawn.
  cairo_clip(m_cairo);
}

CairoScope::~CairoScope() {
  // Undoes the clip and anything else set during the scope, since the next user gets the same
  // Cairo context.
  cairo_restore(m_cairo);
  if (!m_surface.IsMonochrome() || IsEmpty(m_touched)) return;
  for (int y = m_touched.top; y < m_touched.bottom; ++y) {
    Pixel* row = m_surface.Row(y);
    // Smoothed edges leave intermediate colours, which a monochrome surface must not keep.
    std::transform(row + m_touched.left, row + m_touched.right, row + m_touched.left, ToMonochrome);
  }
}

void CairoScope::SetColor(Pixel pixel, BYTE alpha) const {
  const COLORREF color = ToColorRef(pixel);
  cairo_set_source_rgba(m_cairo, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0,
                        alpha / 255.0);
}

}  // namespace Platform
