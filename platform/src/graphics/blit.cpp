/*
 * Copies, stretches and fills blocks of pixels between device contexts, mixing them by a ternary
 * raster operation. Coordinates are first turned into pixels of the surfaces; then Paint or
 * Transfer does the drawing. A source that shares its surface with the target, or differs from it
 * in depth, goes through a snapshot, so that the drawing cannot overwrite pixels still to be read
 * and the colours can be converted first. StretchBlt always takes a snapshot and builds a scaled
 * picture of the visible part from it.
 */
#include "vxplatform/graphics/blit.h"

#include <algorithm>

#include "graphics/raster.h"

using namespace Platform;

namespace {

// Gives the pixels of a copy from `source` the colours that they have on `target`.
void ConvertDepth(Surface& copy, const Context& source, const Context& target) {
  const bool fromMonochrome = source.Target().IsMonochrome();
  if (fromMonochrome == target.Target().IsMonochrome()) return;

  // From monochrome, white becomes the target's background colour and the rest its text colour. To
  // monochrome, pixels in the source's background colour become white and the others black.
  const Pixel key = fromMonochrome ? kWhitePixel : ToPixel(source.state.backgroundColor);
  const Pixel background = fromMonochrome ? ToPixel(target.state.backgroundColor) : kWhitePixel;
  const Pixel foreground = fromMonochrome ? ToPixel(target.state.textColor) : kBlackPixel;
  // Runs from the first row to the end of the last in one go, so it relies on the rows lying in
  // memory without gaps.
  std::transform(copy.Row(0), copy.Row(copy.Height()), copy.Row(0),
                 [&](Pixel pixel) { return (pixel & kColorBits) == key ? background : foreground; });
}

// A copy of `rect`, which lies inside the source's surface, fit for `target`.
std::shared_ptr<Surface> Snapshot(const Context& source, const RECT& rect, const Context& target) {
  auto copy = Surface::Create(rect.right - rect.left, rect.bottom - rect.top);
  if (!copy) return nullptr;
  copy->Copy(copy->Bounds(), source.Target(), {rect.left, rect.top});
  ConvertDepth(*copy, source, target);
  return copy;
}

// The one pixel that stands for all those of `box`.
Pixel Condense(const Surface& surface, const RECT& box, int stretchMode) {
  if (stretchMode == COLORONCOLOR) return surface.Row(box.top)[box.left];

  // With AND a cleared bit wins, so a black line survives shrinking under BLACKONWHITE. With OR a
  // set bit wins, which keeps white lines instead.
  Pixel all = kWhitePixel;
  Pixel any = kBlackPixel;
  int64_t red = 0, green = 0, blue = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (const Pixel pixel : std::span(surface.Row(y) + box.left, surface.Row(y) + box.right)) {
      all &= pixel;
      any |= pixel;
      red += pixel >> 16 & 0xFF;
      green += pixel >> 8 & 0xFF;
      blue += pixel & 0xFF;
    }
  }
  if (stretchMode != HALFTONE) return stretchMode == BLACKONWHITE ? all : any;
  // The box must hold at least one pixel, or this count would be a zero divisor. StretchBlt sees
  // to that by trimming the visible part first.
  const int64_t count = int64_t{box.right - box.left} * (box.bottom - box.top);
  return static_cast<Pixel>(red / count << 16 | green / count << 8 | blue / count);
}

// Maps the pixels along one side of the destination to those of the source.
struct Scale {
  int64_t targetStart, targetLength, sourceStart, sourceLength;

  // The source pixels that fall on one of the destination: at least one.
  LONG First(LONG pixel) const {
    // When 8 source pixels shrink to 4, pixel 1 takes those from 2 up to 4. When 4 grow to 8,
    // pixels 2 and 3 both start at source pixel 1, and End still gives them one pixel each.
    return Confine(sourceStart + (pixel - targetStart) * sourceLength / targetLength);
  }
  LONG End(LONG pixel) const { return std::max(First(pixel + 1), First(pixel) + 1); }
};

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD operation) {
  const Context* context = Find<Context>(dc);
  const RasterOp mix = RasterOp::Ternary(operation);
  if (!context || mix.UsesSource()) return false;
  const LOGBRUSH& brush = context->state.brush->description;
  // A null brush leaves the surface alone and still counts as success, unless the operation needs
  // no brush.
  if (brush.lbStyle != BS_NULL || !mix.UsesBrush()) {
    // A negative size reaches back from the corner: x 20 with width -10 covers 10 to 20.
    Paint(*context, context->ToPixels(Ordered(RectAt(x, y, width, height))), brush.lbColor, mix);
  }
  return true;
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD operation) {
  const RasterOp mix = RasterOp::Ternary(operation);
  // The source handle is not looked at here, so it may be null for operations that need no source.
  if (!mix.UsesSource()) return PatBlt(dc, x, y, width, height, operation);
  const Context* to = Find<Context>(dc);
  const Context* from = Find<Context>(source);
  if (!to || !from) return false;

  const RECT rect = to->ToPixels(RectAt(x, y, width, height));
  const RECT wanted = from->ToPixels(RectAt(sourceX, sourceY, width, height));
  const Surface& pixels = from->Target();
  // Two different surfaces of the same depth need neither protection nor conversion, so the pixels
  // go straight across.
  if (&pixels != &to->Target() && pixels.IsMonochrome() == to->Target().IsMonochrome()) {
    Transfer(*to, rect, pixels, {wanted.left, wanted.top}, mix);
    return true;
  }

  const RECT present = Overlap(wanted, pixels.Bounds());
  if (IsEmpty(present)) return true;
  const auto copy = Snapshot(*from, present, *to);
  // The snapshot holds just the part that exists. If the wanted part starts at -3 and the surface
  // at 0, the offset is -3, and the pixels still land where they belong.
  if (copy) Transfer(*to, rect, *copy, {wanted.left - present.left, wanted.top - present.top}, mix);
  return copy != nullptr;
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD operation) {
  const Context* to = Find<Context>(dc);
  const Context* from = Find<Context>(source);
  // Mirroring by negative sizes is refused. A destination of width or height zero passes, but ends
  // below as success with nothing drawn.
  if (!to || !from || width < 0 || height < 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;

  const RECT rect = to->ToPixels(RectAt(x, y, width, height));
  const RECT wanted = from->ToPixels(RectAt(sourceX, sourceY, sourceWidth, sourceHeight));
  const RECT present = Overlap(wanted, from->Target().Bounds());
  // Keeps the scaling to what can be seen, however large the destination is.
  RECT visible = Overlap(rect, to->Drawable().Bounds());
  if (IsEmpty(present) || IsEmpty(visible)) return true;
  const auto copy = Snapshot(*from, present, *to);
  if (!copy) return false;

  // Source positions are counted from the snapshot's corner and may be negative. The loops below
  // trim columns and rows that have no source pixels: with a start of -2 and 4 pixels going to 4,
  // the first two columns end at -1 and 0 and are dropped.
  const Scale across = {rect.left, width, wanted.left - present.left, sourceWidth};
  const Scale down = {rect.top, height, wanted.top - present.top, sourceHeight};
  while (visible.left < visible.right && across.End(visible.left) <= 0) ++visible.left;
  while (visible.top < visible.bottom && down.End(visible.top) <= 0) ++visible.top;
  while (visible.left < visible.right && across.First(visible.right - 1) >= copy->Width()) --visible.right;
  while (visible.top < visible.bottom && down.First(visible.bottom - 1) >= copy->Height()) --visible.bottom;
  if (IsEmpty(visible)) return true;

  const auto scaled = Surface::Create(visible.right - visible.left, visible.bottom - visible.top);
  if (!scaled) return false;
  const bool monochrome = to->Target().IsMonochrome();
  for (LONG row = visible.top; row < visible.bottom; ++row) {
    Pixel* out = scaled->Row(row - visible.top);
    for (LONG column = visible.left; column < visible.right; ++column) {
      const RECT box = {across.First(column), down.First(row), across.End(column), down.End(row)};
      // At the rim a box may lie partly outside the snapshot, so only the part inside is
      // condensed. Under HALFTONE, black and white may mix to grey, which a monochrome target
      // needs turned back.
      const Pixel pixel = Condense(*copy, Overlap(box, copy->Bounds()), to->state.stretchMode);
      *out++ = monochrome ? ToMonochrome(pixel) : pixel;
    }
  }
  Transfer(*to, visible, *scaled, {0, 0}, RasterOp::Ternary(operation));
  return true;
}
