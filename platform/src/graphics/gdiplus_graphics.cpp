/*
 * Draws paths, regions and images of a Graphics onto the device context behind its handle. Each
 * operation looks the context up anew and fails with InvalidParameter if it is gone. Paths go
 * through a Canvas, which moves their points by the pixel offset and the context's origin before
 * they become either a set of whole pixels or a Cairo path. Fills then clip that set to the
 * drawable area and let the brush colour it, whereas images skip the Canvas and are blended
 * directly.
 */
#include <algorithm>
#include <cmath>

#include "graphics/raster.h"
#include "vxplatform/graphics/gdiplus.h"

namespace Gdiplus {
namespace {

using Platform::Area;
using Platform::CairoScope;
using Platform::Context;

constexpr double kPixelCenter = 0.5;

// A device context, seen with the coordinates of a Graphics.
class Canvas {
 public:
  // Keeps only a reference, so the context must outlive the canvas.
  Canvas(const Context& context, double pixelOffset)
      : m_context(context),
        m_shift{pixelOffset - context.state.origin.x, pixelOffset - context.state.origin.y} {}

  // The pixels whose centres lie inside a path.
  Area Inside(const GraphicsPath& path) const {
    std::vector<Platform::Outline> outlines;
    for (const GraphicsPath::Figure& figure : path.GetFigures()) {
      Platform::Outline& outline = outlines.emplace_back();
      for (const PointF& point : figure.points) {
        // Taking off half a pixel puts the centres of pixels on whole numbers.
        outline.push_back({point.X + m_shift.x - kPixelCenter, point.Y + m_shift.y - kPixelCenter});
      }
    }
    return Area::Polygons(outlines, ALTERNATE, m_context.Target().Bounds());
  }

  // All the pixels that filling a path can touch.
  Area Around(const GraphicsPath& path) const {
    const auto pixel = [](double coordinate) {
      // Limited before the cast, since converting a double that a LONG cannot hold is undefined. A
      // value that is not a number becomes 0.
      return static_cast<LONG>(std::fmin(std::fmax(coordinate, 0), Platform::Surface::kMaxSide));
    };
    const RectF bounds = path.GetBounds();
    const double left = bounds.X + m_shift.x;
    const double top = bounds.Y + m_shift.y;
    // The extra 1 makes up for the truncation: a path from 2.3 to 6.3 gives the range 2 to 7,
    // whose last pixel, 6, is the one partly covered.
    return Area(
        RECT{pixel(left), pixel(top), pixel(left + bounds.Width + 1), pixel(top + bounds.Height + 1)});
  }

  void Trace(cairo_t* cairo, const GraphicsPath& path) const {
    for (const GraphicsPath::Figure& figure : path.GetFigures()) {
      cairo_new_sub_path(cairo);
      for (const PointF& point : figure.points)
        cairo_line_to(cairo, point.X + m_shift.x, point.Y + m_shift.y);
      // A closed subpath gets a join at its starting point where an open one would get two caps.
      // Reading the front and back needs at least one point in each figure.
      if (figure.closed || figure.points.front() == figure.points.back()) cairo_close_path(cairo);
    }
  }

  // Paints `area` with a brush: all of it, or as far as it lies within the smooth edge of `within`.
  Status Fill(const Brush& brush, Area area, const GraphicsPath* within = nullptr) const {
    if (brush.GetLastStatus() != Ok) return InvalidParameter;
    area.Intersect(m_context.Drawable());
    // Nothing to paint counts as success, and it must leave here, before a surface is made from
    // empty bounds.
    if (area.IsEmpty()) return Ok;

    const CairoScope cairo(m_context.Target(), area, area.Bounds());
    if (!UseBrush(cairo, brush, area)) return OutOfMemory;
    if (within) {
      Trace(cairo, *within);
      cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cairo);
    } else {
      cairo_paint(cairo);
    }
    // Cairo keeps its first error, so one check at the end covers the calls before it.
    return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? Ok : OutOfMemory;
  }

 private:
  // Cairo has no path gradient, so every brush but a solid one is asked for each pixel of `area`.
  bool UseBrush(const CairoScope& cairo, const Brush& brush, const Area& area) const {
    if (dynamic_cast<const SolidBrush*>(&brush)) {
      // A solid brush ignores the point, so any will do.
      const Color color = brush.ColorAt({});
      cairo.SetColor(color.GetValue(), color.GetA());
      return true;
    }

    const RECT bounds = area.Bounds();
    const int width = bounds.right - bounds.left;
    const Platform::Owned<cairo_surface_t, cairo_surface_destroy> shading(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, bounds.bottom - bounds.top));
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(shading.get()));
    // Cairo hands out no data for a surface it failed to create.
    if (!pixels) return false;
    area.ForEachBoxIn(bounds, [&](const RECT& box) {
      for (int y = box.top; y < box.bottom; ++y) {
        // A 32-bit row needs no padding, so the stride equals the width. Pixels outside `area`
        // keep the zero that Cairo clears a new image to.
        uint32_t* row = pixels + ptrdiff_t{y - bounds.top} * width;
        for (int x = box.left; x < box.right; ++x) {
          // Undoes the shift, since brushes work in the coordinates of the Graphics: with a shift
          // of 0.5, the centre of pixel 10 is asked for as 10.
          const PointF point = {float(x + kPixelCenter - m_shift.x), float(y + kPixelCenter - m_shift.y)};
          row[x - bounds.left] = Platform::Premultiplied(brush.ColorAt(point).GetValue());
        }
      }
    });
    // Cairo has to be told about pixels written behind its back before it uses the surface again.
    cairo_surface_mark_dirty(shading.get());
    // The source holds its own reference, so the surface survives the release of `shading` on
    // return.
    cairo_set_source_surface(cairo, shading.get(), bounds.left, bounds.top);
    return true;
  }

  const Context& m_context;
  Platform::Vertex m_shift;  // To Cairo's coordinates, in which whole numbers are the corners of pixels.
};

// The lengths of the dashes and gaps of a style, for a pen of the given width.
std::vector<double> Dashes(DashStyle style, double width) {
  const double dash = 3 * width;
  switch (style) {
    case DashStyleDash: return {dash, width};
    case DashStyleDot: return {width, width};
    case DashStyleDashDot: return {dash, width, width, width};
    case DashStyleDashDotDot: return {dash, width, width, width, width, width};
    default: return {};
  }
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(size_t(m_width) * size_t(m_height)) {}

Bitmap::Bitmap(HICON icon) {
  // The pixels are copied, so the icon may be destroyed afterwards. Any other handle copies
  // nothing.
  if (const auto* found = Platform::Find<Platform::Icon>(icon)) {
    m_width = found->picture.width;
    m_height = found->picture.height;
    m_pixels = found->picture.pixels;
  }
}

Status Bitmap::GetPixel(int x, int y, Color* color) const {
  if (!color || !Contains(x, y)) return InvalidParameter;
  *color = m_pixels[size_t(y) * m_width + x];
  return Ok;
}

Status Bitmap::SetPixel(int x, int y, Color color) {
  if (!Contains(x, y)) return InvalidParameter;
  m_pixels[size_t(y) * m_width + x] = color.GetValue();
  return Ok;
}

Status Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
  const Context* context = Platform::Find<Context>(m_dc);
  if (!context) return InvalidParameter;
  const CairoScope cairo(context->Target(), context->Drawable(), context->Target().Bounds());
  cairo.SetColor(pen.color.GetValue(), pen.color.GetA());
  if (m_smoothing == SmoothingModeDefault) cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
  Canvas(*context, PixelOffset()).Trace(cairo, path);

  // At least 1, so no dash has length 0; Cairo rejects a pattern made only of zeros.
  const double width = std::fmax(pen.width, 1);
  const std::vector<double> dashes = Dashes(pen.dashStyle, width);
  // An empty list turns dashing off. The offset starts the pattern half a pixel in, so at width 1
  // the first dash of 3 is drawn 2.5 long.
  cairo_set_dash(cairo, dashes.data(), static_cast<int>(dashes.size()), kPixelCenter);

  // An inset pen is the inner half of one twice as wide.
  const bool inset = pen.alignment == PenAlignmentInset && width > 1;
  // Clipping to the path cuts off the outer half: a width of 3 is stroked as 6 and 3 remain
  // inside. The path must be preserved, as the stroke still needs it.
  if (inset) cairo_clip_preserve(cairo);
  cairo_set_line_width(cairo, inset ? 2 * width : width);
  cairo_stroke(cairo);
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? Ok : OutOfMemory;
}

Status Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
  const Context* context = Platform::Find<Context>(m_dc);
  if (!context) return InvalidParameter;
  const Canvas canvas(*context, PixelOffset());
  // Without smoothing a pixel is either filled or not, by its centre. With it, the wider area only
  // bounds the work and the path itself decides the coverage.
  if (m_smoothing == SmoothingModeDefault) return canvas.Fill(brush, canvas.Inside(path));
  return canvas.Fill(brush, canvas.Around(path), &path);
}

Status Graphics::FillRegion(const Brush& brush, const Region& region) {
  const Context* context = Platform::Find<Context>(m_dc);
  if (!context) return InvalidParameter;
  const Canvas canvas(*context, PixelOffset());
  Area area = canvas.Inside(region.m_outline);
  // Regions are made of whole pixels, whatever the smoothing mode.
  for (const GraphicsPath& hole : region.m_holes) area.Subtract(canvas.Inside(hole));
  return canvas.Fill(brush, area);
}

Status Graphics::DrawImage(const Bitmap& image, int x, int y) {
  const Context* context = Platform::Find<Context>(m_dc);
  if (!context) return InvalidParameter;
  const RECT rect = context->ToPixels(Platform::RectAt(x, y, image.m_width, image.m_height));
  return Platform::Blend(*context, rect, image.m_width, image.m_height, image.m_pixels) ? Ok : OutOfMemory;
}

}  // namespace Gdiplus
