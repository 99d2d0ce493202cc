/*
 * Draws lines, outlines and filled shapes with a context's pen and brush. Public functions look up
 * the context, convert logical coordinates to pixels and pass the points to Stroke or the outlines
 * to FillWithBrush, which both end in Paint. Stroke draws thin pens pixel by pixel and wide ones
 * as a single area. While a path is being recorded LineTo stores points instead of drawing, and
 * the calls must then run BeginPath, LineTo, EndPath, FillPath.
 */
#include "vxplatform/graphics/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/raster.h"

using namespace Platform;

namespace {

// The result depends on the old pixel alone, so the colour passed along with it has no effect, and
// doing it twice restores the picture.
constexpr RasterOp kInvert = RasterOp::Binary(R2_NOT);
constexpr double kFullTurn = 2 * std::numbers::pi;

// Whether a thin pen of a style is down at the given pixel of its line.
bool IsPenDown(UINT style, int64_t distance) {
  // One character is three pixels.
  static constexpr const char* kDashes[] = {"########", "######  ", "# # # # ", "###  #  ", "### # # "};
  // A pattern is 8 characters or 24 pixels long and then repeats. For PS_DASH, pixel 18 is
  // character 6, a gap, and pixel 24 is the start of a dash again. Styles past the end of the
  // table count as solid.
  return style >= std::size(kDashes) || kDashes[style][distance / 3 % 8] == '#';
}

RECT PixelAt(POINT point) { return {point.x, point.y, point.x + 1, point.y + 1}; }
Vertex ToVertex(POINT point) { return {double(point.x), double(point.y)}; }

// The pixel that is `step` of `steps` of the way along a line.
POINT Along(POINT from, POINT to, int64_t step, int64_t steps) {
  const auto between = [&](int64_t a, int64_t b) {
    // Rounds to the nearest pixel in whole numbers, halves away from `a`: step 1 of 6 from 0 to 3
    // is exactly 0.5 and gives (6 + 6) / 12 = 1.
    const int64_t moved = (2 * step * std::abs(b - a) + steps) / (2 * steps);
    return static_cast<LONG>(b > a ? a + moved : a - moved);
  };
  return {between(from.x, to.x), between(from.y, to.y)};
}

// `distance` is how many pixels of the same stroke came before. Answers how many this line adds.
int64_t DrawThinLine(const Context& context, POINT from, POINT to, int64_t distance) {
  const Context::State& state = context.state;
  const LOGPEN& pen = state.pen->description;
  const RasterOp mix = RasterOp::Binary(state.mixMode);
  // One step per pixel along the longer side. The pixel at `to` is never drawn, so joined lines do
  // not paint their shared corner twice, which would show with an inverting mix mode.
  const int64_t steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  if (steps == 0) return 0;

  if (pen.lopnStyle == PS_SOLID && (from.x == to.x || from.y == to.y)) {
    // The last pixel drawn is one step short of the end. From (10, 5) to (4, 5) there are 6 steps
    // and the last is at x = 5, so the box runs from 5 to 11 and leaves out x = 4.
    const POINT last = Along(from, to, steps - 1, steps);
    const RECT ends = Ordered({from.x, from.y, last.x, last.y});
    Paint(context, RECT{ends.left, ends.top, ends.right + 1, ends.bottom + 1}, pen.lopnColor, mix);
    return steps;
  }

  // Each step is one pixel along the longer side, so only so many of them can fall on a surface.
  const int64_t start = steps == std::abs(to.x - from.x) ? from.x : from.y;
  const int64_t firstStep = std::max<int64_t>(0, std::abs(start) - Surface::kMaxSide);
  // A line that starts at -50 has passed the far edge of even the largest surface after 50 +
  // kMaxSide steps. This bounds the work for far-off coordinates.
  const int64_t endStep = std::min<int64_t>(steps, std::abs(start) + Surface::kMaxSide);
  for (int64_t step = firstStep; step < endStep; ++step) {
    // Counted from the start of the stroke, so skipped steps do not shift the dashes.
    const bool down = IsPenDown(pen.lopnStyle, distance + step);
    // Gaps are left alone in transparent mode; otherwise they are painted in the background
    // colour.
    if (!down && state.backgroundMode == TRANSPARENT) continue;
    Paint(context, PixelAt(Along(from, to, step, steps)), down ? pen.lopnColor : state.backgroundColor, mix);
  }
  return steps;
}

// All that a round tip of the given width sweeps.
Area WideStroke(std::span<const POINT> points, int width, const RECT& limit) {
  Area stroke;
  for (size_t i = 0; i < points.size(); ++i) {
    // A disc at every point rounds both the ends and the joints.
    stroke.Add(Area::Ellipse(RectAt(points[i].x - width / 2, points[i].y - width / 2, width, width)));
    // Equal neighbours have no direction, and their length of 0 would be divided by below.
    if (i == 0 || points[i] == points[i - 1]) continue;

    const Vertex a = ToVertex(points[i - 1]);
    const Vertex b = ToVertex(points[i]);
    // Makes `side` a vector across the line, half the pen's width long. From (0, 0) to (10, 0)
    // with width 4 the scale is 4 / 20 = 0.2 and `side` is (0, 2), so the body reaches 2 to either
    // side.
    const double scale = width / (2 * std::hypot(b.x - a.x, b.y - a.y));
    const Vertex side = {(a.y - b.y) * scale, (b.x - a.x) * scale};
    const Outline body = {{a.x + side.x, a.y + side.y},
                          {b.x + side.x, b.y + side.y},
                          {b.x - side.x, b.y - side.y},
                          {a.x - side.x, a.y - side.y}};
    stroke.Add(Area::Polygons({&body, 1}, WINDING, limit));
  }
  return stroke;
}

// Joins the pixels with the selected pen.
void Stroke(const Context& context, std::span<const POINT> points) {
  const LOGPEN& pen = context.state.pen->description;
  if (pen.lopnStyle == PS_NULL) return;
  if (pen.lopnWidth.x > 1) {
    // The pieces are joined into one area before painting, so that overlaps are mixed with the
    // surface only once. Dash styles play no part for wide pens.
    const Area stroke = WideStroke(points, pen.lopnWidth.x, context.Target().Bounds());
    return Paint(context, stroke, pen.lopnColor, RasterOp::Binary(context.state.mixMode));
  }
  // Carried from line to line so that dashes run on around corners.
  int64_t distance = 0;
  for (size_t i = 1; i < points.size(); ++i)
    distance += DrawThinLine(context, points[i - 1], points[i], distance);
}

void FillWithBrush(const Context& context, std::span<const Outline> outlines) {
  const LOGBRUSH& brush = context.state.brush->description;
  if (brush.lbStyle == BS_NULL) return;
  Paint(context, Area::Polygons(outlines, ALTERNATE, context.Target().Bounds()), brush.lbColor,
        RasterOp::Binary(context.state.mixMode));
}

std::vector<POINT> ToPixels(const Context& context, const POINT* points, int count) {
  std::vector<POINT> pixels;
  // The count must not be negative, since the cast would turn it into a huge length; the callers
  // here require at least 2.
  for (const POINT& point : std::span(points, static_cast<size_t>(count)))
    pixels.push_back(context.ToPixels(point));
  return pixels;
}

Area Frame(const RECT& rect) {
  Area frame(rect);
  frame.Subtract(Area(RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}));
  return frame;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
  const Context* context = Find<Context>(dc);
  if (!context) return CLR_INVALID;
  const POINT point = context->ToPixels(POINT{x, y});
  // The surface is indexed directly below, so points outside the drawable area must be turned away
  // first.
  if (!context->Drawable().Contains(point.x, point.y)) return CLR_INVALID;
  return ToColorRef(context->Target().Row(point.y)[point.x]);
}

BOOL FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const Context* context = Find<Context>(dc);
  const Brush* paint = Find<Brush>(brush);
  if (!context || !rect || !paint) return false;
  // A null brush paints nothing, yet the call succeeds. Otherwise the given brush simply covers
  // what was there, whatever the context's mix mode.
  if (paint->description.lbStyle != BS_NULL) {
    Paint(*context, context->ToPixels(Ordered(*rect)), paint->description.lbColor);
  }
  return true;
}

BOOL FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  const Context* context = Find<Context>(dc);
  const Brush* paint = Find<Brush>(brush);
  if (!context || !rect || !paint) return false;
  if (paint->description.lbStyle != BS_NULL) {
    Paint(*context, Frame(context->ToPixels(*rect)), paint->description.lbColor, kPaintOver);
  }
  return true;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  const Context* context = Find<Context>(dc);
  if (!context || !rect) return false;
  Paint(*context, context->ToPixels(Ordered(*rect)), 0, kInvert);
  return true;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  const Context* context = Find<Context>(dc);
  if (!context || !rect) return false;
  const POINT phase = context->state.brushOrigin;
  Frame(context->ToPixels(*rect)).ForEachBoxIn(context->Target().Bounds(), [&](const RECT& side) {
    for (LONG y = side.top; y < side.bottom; ++y) {
      for (LONG x = side.left; x < side.right; ++x) {
        // Takes every other pixel, like a chessboard: with a brush origin of (0, 0), pixel (3, 4)
        // is inverted and (4, 4) is not. Drawing the same rectangle again removes it.
        if ((x ^ y ^ phase.x ^ phase.y) & 1) Paint(*context, PixelAt({x, y}), 0, kInvert);
      }
    }
  });
  return true;
}

BOOL LineTo(HDC dc, int x, int y) {
  Context* context = Find<Context>(dc);
  if (!context) return false;
  // Both ends are converted before the position changes, as the line starts from the old one.
  const POINT ends[] = {context->ToPixels(context->state.position), context->ToPixels(POINT{x, y})};
  context->state.position = {x, y};

  if (context->path && context->path->recording) {
    Outline& figure = context->path->figures.back();
    // Only the first line of a figure adds its starting point; later ones continue from the point
    // before.
    if (figure.empty()) figure.push_back(ToVertex(ends[0]));
    figure.push_back(ToVertex(ends[1]));
  } else {
    Stroke(*context, ends);
  }
  return true;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  const Context* context = Find<Context>(dc);
  if (!context || !points || count < 2) return false;
  Stroke(*context, ToPixels(*context, points, count));
  return true;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  const Context* context = Find<Context>(dc);
  if (!context || !points || count < 2) return false;
  std::vector<POINT> corners = ToPixels(*context, points, count);
  Outline outline(corners.size());
  std::ranges::transform(corners, outline.begin(), ToVertex);
  // Filled first, so that the outline lies on top. Repeating the first corner afterwards closes
  // the outline.
  FillWithBrush(*context, {&outline, 1});
  corners.push_back(corners.front());
  Stroke(*context, corners);
  return true;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  const Context* context = Find<Context>(dc);
  if (!context) return false;
  const RECT bounds = context->ToPixels(Ordered({left, top, right, bottom}));
  if (IsEmpty(bounds)) return true;

  // The curve passes through pixel positions, hence the 1 taken off: bounds from 0 to 11 give a
  // radius and centre of 5, and the curve runs from 0 to 10.
  const Vertex radius = {(bounds.right - bounds.left - 1) / 2.0, (bounds.bottom - bounds.top - 1) / 2.0};
  const Vertex center = {bounds.left + radius.x, bounds.top + radius.y};
  const auto angleOf = [&](POINT towards) {
    const POINT point = context->ToPixels(towards);
    // Multiplying by the opposite radius gives the angle as on a circle squeezed into this
    // ellipse, without dividing by a radius that may be 0.
    return std::atan2((point.y - center.y) * radius.x, (point.x - center.x) * radius.y);
  };
  const double start = angleOf({startX, startY});
  // Since y grows downwards, a growing angle turns clockwise on the screen.
  const double direction = context->state.arcDirection == AD_CLOCKWISE ? 1 : -1;
  double sweep = direction * (angleOf({endX, endY}) - start);
  // Equal angles mean the whole ellipse. Anticlockwise from 0 to a quarter turn gives minus a
  // quarter, which becomes three quarters.
  if (sweep <= 0) sweep += kFullTurn;

  // Chords that stray a small fraction of a pixel from the curve.
  const int chords = 1 + static_cast<int>(sweep * 2 * std::sqrt(std::max(radius.x, radius.y)));
  std::vector<POINT> points;
  for (int i = 0; i <= chords; ++i) {
    const double angle = start + direction * sweep * i / chords;
    points.push_back({static_cast<LONG>(std::lround(center.x + radius.x * std::cos(angle))),
                      static_cast<LONG>(std::lround(center.y + radius.y * std::sin(angle)))});
  }
  Stroke(*context, points);
  return true;
}

BOOL BeginPath(HDC dc) {
  Context* context = Find<Context>(dc);
  // Drops any earlier path. LineTo relies on there being a figure to append to, so the new one
  // starts with an empty figure.
  if (context) context->path = Context::Path{.figures = {Outline()}};
  return context != nullptr;
}

BOOL EndPath(HDC dc) {
  Context* context = Find<Context>(dc);
  if (!context || !context->path || !context->path->recording) return false;
  // The figures are kept for FillPath, while LineTo draws again from here on.
  context->path->recording = false;
  return true;
}

BOOL FillPath(HDC dc) {
  Context* context = Find<Context>(dc);
  if (!context || !context->path || context->path->recording) return false;
  FillWithBrush(*context, context->path->figures);
  // Filling uses the path up, so a second call fails until another has been recorded.
  context->path.reset();
  return true;
}
