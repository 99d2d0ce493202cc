/*
 * Carries out raster operations on the part of a surface that a context may draw on. Paint and
 * Transfer cut their target into visible boxes and treat each with PaintBox or TransferBox, which
 * take a fast route when the operation allows it and otherwise combine pixel by pixel. Blend goes
 * through Cairo instead, for pictures with transparency or scaling.
 */
#include "graphics/raster.h"

#include <algorithm>

#include "vxplatform/graphics/blit.h"

namespace Platform {
namespace {

// Both notations must lead to the same truth table. R2_COPYPEN is 13, so 12 splits into 0 without
// the brush and 3 with it, giving 3 * 0x50 = 0xF0, the table inside PATCOPY.
static_assert(kPaintOver == RasterOp::Ternary(PATCOPY));
static_assert(RasterOp::Binary(R2_NOT) == RasterOp::Ternary(DSTINVERT));

void PaintBox(Surface& surface, const RECT& box, Pixel brush, RasterOp operation) {
  // When the old pixel does not matter, the result is the same all over the box and a plain fill
  // will do.
  if (!operation.UsesDestination()) return surface.Fill(box, operation(brush, 0, 0));
  for (int y = box.top; y < box.bottom; ++y) {
    Pixel* row = surface.Row(y);
    for (int x = box.left; x < box.right; ++x) row[x] = operation(brush, 0, row[x]);
  }
}

void TransferBox(Surface& surface, const RECT& box, const Surface& source, POINT from, Pixel brush,
                 RasterOp operation) {
  if (operation == RasterOp::Ternary(SRCCOPY)) return surface.Copy(box, source, from);
  for (int y = 0; y < box.bottom - box.top; ++y) {
    const Pixel* in = source.Row(from.y + y) + from.x;
    Pixel* out = surface.Row(box.top + y) + box.left;
    for (int x = 0; x < box.right - box.left; ++x) out[x] = operation(brush, in[x], out[x]);
  }
}

}  // namespace

void Paint(const Context& context, const RECT& rect, COLORREF color, RasterOp operation) {
  Surface& surface = context.Target();
  const Pixel brush = surface.PixelFor(color);
  context.Drawable().ForEachBoxIn(rect, [&](const RECT& box) { PaintBox(surface, box, brush, operation); });
}

void Paint(const Context& context, const Area& area, COLORREF color, RasterOp operation) {
  Surface& surface = context.Target();
  const Pixel brush = surface.PixelFor(color);
  Area visible = area;
  visible.Intersect(context.Drawable());
  visible.ForEachBoxIn(surface.Bounds(), [&](const RECT& box) { PaintBox(surface, box, brush, operation); });
}

void Transfer(const Context& context, const RECT& rect, const Surface& source, POINT from,
              RasterOp operation) {
  Surface& surface = context.Target();
  const Pixel brush = surface.PixelFor(context.state.brush->description.lbColor);
  // The distance from source to target coordinates. With rect.left = 50 and from.x = 10 it is 40,
  // so a source 30 wide covers 40 to 70, and a box starting at 55 reads from source column 15. The
  // overlap below keeps reads inside the source.
  const POINT shift = {rect.left - from.x, rect.top - from.y};
  const RECT covered = Overlap(rect, RectAt(shift.x, shift.y, source.Width(), source.Height()));
  context.Drawable().ForEachBoxIn(covered, [&](const RECT& box) {
    TransferBox(surface, box, source, {box.left - shift.x, box.top - shift.y}, brush, operation);
  });
}

bool Blend(const Context& context, const RECT& rect, int width, int height, std::span<const uint32_t> argb) {
  if (IsEmpty(rect) || argb.empty()) return true;
  const Owned<cairo_surface_t, cairo_surface_destroy> picture(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture.get()));
  if (!pixels) return false;
  // One pixel is written for each entry, so `argb` must hold no more than width * height of them.
  std::ranges::transform(argb, pixels, Premultiplied);
  // Cairo must be told that its pixels were changed directly.
  cairo_surface_mark_dirty(picture.get());

  const CairoScope cairo(context.Target(), context.Drawable(), rect);
  cairo_translate(cairo, rect.left, rect.top);
  cairo_scale(cairo, double(rect.right - rect.left) / width, double(rect.bottom - rect.top) / height);
  cairo_set_source_surface(cairo, picture.get(), 0, 0);
  // Repeats the border pixels outwards, so that a scaled picture does not fade out at its edges.
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
  cairo_paint(cairo);
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
}

uint32_t Premultiplied(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  // Adding 127 rounds to the nearest value. 0x80FF8000 has alpha 128: red 255 becomes 128 and
  // green 128 becomes 64, giving 0x80804000.
  const auto scaled = [&](int shift) { return ((argb >> shift & 0xFF) * alpha + 127) / 255 << shift; };
  return alpha << 24 | scaled(16) | scaled(8) | scaled(0);
}

}  // namespace Platform
