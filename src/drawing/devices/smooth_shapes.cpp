// Rounded shapes, gradients, shadows and smooth arcs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/scoped_gdi.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/shapes.h"
#include "vxplatform/rectangle.h"
#include "vxtools/core/appearance.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/device.h"
#include "vxtools/drawing/icon_shadow.h"
#include "vxtools/drawing/rounded_corners.h"

using Gdiplus::Graphics;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr Gdiplus::Color kClearBlack = 0x00000000;
constexpr Gdiplus::Color kClearWhite = 0x00FFFFFF;

Gdiplus::Color Opaque(COLORREF color) { return {255, GetRValue(color), GetGValue(color), GetBValue(color)}; }
Gdiplus::Color Opaque(GlueColorTag color) { return Opaque(GlueColorToColorRef(color)); }
Gdiplus::Color Opaque(ColorId id) { return Opaque(GlueColorIdToColorRef(id)); }

PointF At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
PointF At(Point point) { return At(point.x, point.y); }
RectF Box(int x, int y, int width, int height) { return {float(x), float(y), float(width), float(height)}; }

// Towards zero. A corner's geometry comes out as 79.99999 as readily as 80, and must not lose a pixel by
// that.
LONG Truncated(float value) {
  constexpr float kRoundingError = 0.01f;
  return static_cast<LONG>(std::lround(std::trunc(value + std::copysign(kRoundingError, value))));
}

Point Truncated(PointF point) { return {Truncated(point.X), Truncated(point.Y)}; }

GraphicsPath RoundedRect(const RECT& rect, int radius) {
  GraphicsPath path;
  GDrawDeviceType::CreateRectPath(path, rect, std::max(radius, 0));
  return path;
}

Gdiplus::Region Ring(const RECT& inner, const RECT& outer, int radius) {
  Gdiplus::Region ring(RoundedRect(outer, radius));
  ring.Exclude(RoundedRect(inner, radius));
  return ring;
}

// Empty, after a failed check, when the polygon cannot be rounded.
std::vector<RoundedCornerVertex> RoundCorners(const Point* vertices, int count, float radius) {
  std::vector<RoundedCornerVertex> corners(std::max(count, 0));
  if (!CalcRoundedCorners(vertices, count, radius, corners.data())) corners.clear();
  return corners;
}

// A rounded corner as a slice of pie. Its point is the centre of the arc, or the vertex where the polygon
// turns inwards.
struct Slice {
  RoundedCornerVertex corner;
  Point point;
};

std::vector<Slice> SliceCorners(const Point* vertices, int count, float radius) {
  const std::vector<RoundedCornerVertex> corners = RoundCorners(vertices, count, radius);
  if (corners.empty()) return {};
  const ScopedObject<HRGN> hInsideRgn(CreatePolygonRgn(vertices, count, WINDING));
  if (!VX_VERIFY(hInsideRgn != NULL)) return {};

  std::vector<Slice> slices;
  for (const RoundedCornerVertex& corner : corners) {
    const Point center = Truncated(PointF{corner.arcRect.X + radius, corner.arcRect.Y + radius});
    slices.push_back({corner, PtInRegion(hInsideRgn, center.x, center.y) ? center : vertices[slices.size()]});
  }
  return slices;
}

// The polygon without its slices, in the selected brush.
bool FillBody(HDC dc, const std::vector<Slice>& slices) {
  if (!VX_VERIFY_AS(BeginPath(dc), "::BeginPath(m_Device)")) return false;
  const Point start = Truncated(slices.front().corner.cut1);
  MoveToEx(dc, start.x, start.y, nullptr);
  for (const Slice& slice : slices) {
    for (const Point point : {Truncated(slice.corner.cut1), slice.point, Truncated(slice.corner.cut2)}) {
      LineTo(dc, point.x, point.y);
    }
  }
  return VX_VERIFY_AS(EndPath(dc), "::EndPath(m_Device) != FALSE") && FillPath(dc);
}

bool FillSlices(HDC dc, const std::vector<Slice>& slices, Gdiplus::Color color) {
  GraphicsPath path;
  for (const auto& [corner, point] : slices) {
    const RectF& circle = corner.arcRect;
    const RectF bounds =
        Box(Truncated(circle.X), Truncated(circle.Y), Truncated(circle.Width), Truncated(circle.Height));
    path.AddLine(At(point), At(point));
    if (!VX_VERIFY(path.AddArc(bounds, corner.startAngle, corner.sweepAngle) == Gdiplus::Ok)) return false;
    path.CloseFigure();
  }

  Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  // The straight sides of the slices must meet the body at the edges of pixels, or a seam would show.
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  return VX_VERIFY_AS(graphics.FillPath(Gdiplus::SolidBrush(color), path) == Gdiplus::Ok,
                      "graphics.FillPath(&brush, &path) == Gdiplus::Ok");
}

}  // namespace

void GDrawDeviceType::CreateRectPath(GraphicsPath& path, const RECT& rect, int radius) {
  if (radius < 0) return;
  const auto [left, top, right, bottom] = rect;
  const int diameter = 2 * radius;
  const auto addCorner = [&](int x, int y, float startAngle) {
    path.AddArc(Box(x, y, diameter, diameter), startAngle, 90);
  };

  path.AddLine(At(left + radius, top), At(right - diameter, top));
  addCorner(right - diameter, top, 270);
  path.AddLine(At(right, top + radius), At(right, bottom - diameter));
  addCorner(right - diameter, bottom - diameter, 0);
  path.AddLine(At(right - diameter, bottom), At(left + radius, bottom));
  addCorner(left, bottom - diameter, 90);
  path.AddLine(At(left, bottom - diameter), At(left, top + radius));
  addCorner(left, top, 180);
}

void GDrawDeviceType::CovertRectF2Rect(const RectF& from, RECT& to) {
  to = {static_cast<LONG>(from.X), static_cast<LONG>(from.Y), static_cast<LONG>(from.X + from.Width),
        static_cast<LONG>(from.Y + from.Height)};
}

void GDrawDeviceType::DrawRect(const RECT& rect, int radius, const Gdiplus::Pen* pen,
                               const Gdiplus::Brush* brush) {
  Graphics graphics(m_Device);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const GraphicsPath path = RoundedRect(rect, radius);
  if (brush && graphics.FillPath(*brush, path) != Gdiplus::Ok) return;
  if (pen) graphics.DrawPath(*pen, path);
}

void GDrawDeviceType::LtDrawRect(RECT& rect, int16_t radius, ColorId border, ColorId fillStart,
                                 ColorId fillEnd, ColorId innerBorder, ColorId bottomLine) {
  const auto outline = [&](ColorId color) {
    const Gdiplus::Pen pen = {Opaque(color)};
    DrawRect(rect, radius, &pen, nullptr);
  };

  if (bottomLine != kColorNone) --rect.bottom;
  if (fillStart != kColorNone) {
    // A fill only half covers the pixels of its edge, which a border would hide.
    RECT area = rect;
    if (border == kColorNone) InflateRect(&area, 1, 1);
    if (fillEnd == kColorNone) {
      const Gdiplus::SolidBrush brush(Opaque(fillStart));
      DrawRect(area, radius, nullptr, &brush);
    } else {
      Gdiplus::LinearGradientBrush brush(At(0, area.top), At(0, area.bottom), Opaque(fillStart),
                                         Opaque(fillEnd));
      brush.SetGammaCorrection(true);
      DrawRect(area, radius, nullptr, &brush);
    }
  }
  if (bottomLine != kColorNone) {
    const ColorId foreground = SetFG(bottomLine);
    HLine(static_cast<int16_t>(rect.left + 1), static_cast<int16_t>(rect.bottom + 1),
          static_cast<int16_t>(rect.right - 1));
    SetFG(foreground);
  }
  if (border != kColorNone) outline(border);
  if (innerBorder != kColorNone) {
    InflateRect(&rect, -1, -1);
    outline(innerBorder);
  }
}

bool GDrawDeviceType::FillRoundedRect(const RECT& rect, float radius) {
  const Point corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  return FillRoundedPolygon(corners, std::size(corners), radius);
}

bool GDrawDeviceType::FillRoundedPolygon(const Point* vertices, int16_t count, float radius) {
  if (!VX_VERIFY(m_fgInited)) return false;
  const std::vector<Slice> slices = SliceCorners(vertices, count, radius);
  return !slices.empty() && FillBody(m_Device, slices) && FillSlices(m_Device, slices, Opaque(m_foreground));
}

bool GDrawDeviceType::FillRoundedPolygon(const Point* vertices, int16_t count, float radius,
                                         const Gdiplus::Pen* pen, const Gdiplus::Brush* brush) {
  if (!VX_VERIFY(m_fgInited)) return false;
  const std::vector<RoundedCornerVertex> corners = RoundCorners(vertices, count, radius);
  if (corners.empty()) return false;
  GraphicsPath path;
  for (const RoundedCornerVertex& corner : corners)
    path.AddArc(corner.arcRect, corner.startAngle, corner.sweepAngle);
  path.CloseFigure();

  Graphics graphics(m_Device);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  return (!pen || VX_VERIFY_AS(graphics.DrawPath(*pen, path) == Gdiplus::Ok,
                               "graphics.DrawPath(pen, &path) == Gdiplus::Ok")) &&
         (!brush || VX_VERIFY_AS(graphics.FillPath(*brush, path) == Gdiplus::Ok,
                                 "graphics.FillPath(brush, &path) == Gdiplus::Ok"));
}

bool GDrawDeviceType::FillPolygonGradient(const Point* points, int16_t count, Point from, Point to,
                                          GlueColorTag first, GlueColorTag second,
                                          PolyFillGradientTypeTag type) {
  static constexpr Gdiplus::LinearGradientBrush::BlendPoint kThereAndBack[] = {{0, 0}, {0.5, 1}, {1, 0}};
  Gdiplus::LinearGradientBrush brush(At(from), At(to), Opaque(first), Opaque(second));
  if (type == kGradientMirrored && brush.SetBlend(kThereAndBack) != Gdiplus::Ok) return false;

  std::vector<PointF> corners;
  for (int i = 0; points && i < count; ++i) corners.push_back(At(points[i]));
  GraphicsPath path;
  return path.AddPolygon(corners) == Gdiplus::Ok && Graphics(m_Device).FillPath(brush, path) == Gdiplus::Ok;
}

bool GDrawDeviceType::RadialGradient(RECT rect, GlueColorTag center, double focus) {
  if (!VX_VERIFY(m_fgInited) || !VX_VERIFY(rect.bottom > rect.top) || !VX_VERIFY(rect.right > rect.left))
    return false;
  GraphicsPath ellipse;
  ellipse.AddEllipse(Box(rect.left, rect.top, SizeOf(rect).cx, SizeOf(rect).cy));
  Gdiplus::PathGradientBrush brush(ellipse);
  brush.SetFocusScale(static_cast<float>(focus));
  brush.SetCenterColor(Opaque(center));
  brush.SetSurroundColor(kClearBlack);
  return Graphics(m_Device).FillPath(brush, ellipse) == Gdiplus::Ok;
}

void GDrawDeviceType::DrawShadowRect(const RECT& inner, const RECT& outer, int radius, ColorId color) {
  Graphics(m_Device).FillRegion(Gdiplus::SolidBrush(Opaque(color)), Ring(inner, outer, radius));
}

void GDrawDeviceType::DrawGradientShadow(const RECT& inner, const RECT& outer, int radius) {
  if (IsRemoteSessionOn() || IsRectEmpty(&outer)) return;
  // How far towards the centre the ring reaches below the inner rectangle.
  const float depth = static_cast<float>(outer.bottom - inner.bottom) / (SizeOf(outer).cy * 0.5f);
  const Gdiplus::PathGradientBrush::Stop stops[] = {
      {0, kClearBlack}, {depth / 2, 0x0C000000}, {depth, 0x33000000}, {1, 0xFF000000}};
  Gdiplus::PathGradientBrush brush(RoundedRect(outer, radius));
  if (brush.SetInterpolationColors(stops) == Gdiplus::Ok)
    Graphics(m_Device).FillRegion(brush, Ring(inner, outer, radius));
}

bool GDrawDeviceType::DrawDropShadow(int16_t x, int16_t y, HICON hIcon, int16_t iconHeight) {
  if (!VX_VERIFY(m_fgInited) || !VX_VERIFY(x >= 0) || !VX_VERIFY(y >= 0) || !VX_VERIFY(iconHeight > 0) ||
      !VX_VERIFY(hIcon != NULL)) {
    return false;
  }
  const std::unique_ptr<Gdiplus::Bitmap> shadow(CreateShadow(hIcon, iconHeight));
  return shadow && Graphics(m_Device).DrawImage(*shadow, x, y) == Gdiplus::Ok;
}

bool GDrawDeviceType::AngleArc(Point center, int radius, float startAngle, float sweepAngle) {
  Gdiplus::Pen pen;
  if (!VX_VERIFY(m_fgInited) || !GetPen(pen)) return false;
  Point position = {};
  MoveToEx(m_Device, 0, 0, &position);
  MoveToEx(m_Device, position.x, position.y, nullptr);

  GraphicsPath path;
  path.AddLine(At(position), At(position));
  const RectF circle = Box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
  Graphics graphics(m_Device);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  if (path.AddArc(circle, -startAngle, -sweepAngle) != Gdiplus::Ok ||
      graphics.DrawPath(pen, path) != Gdiplus::Ok) {
    return false;
  }

  PointF lastPoint;
  if (!VX_VERIFY(path.GetLastPoint(&lastPoint) == Gdiplus::Ok)) return false;
  return MoveToEx(m_Device, Truncated(lastPoint.X), Truncated(lastPoint.Y), nullptr);
}

bool GDrawDeviceType::GetPen(Gdiplus::Pen& pen) const {
  const HGDIOBJ hPen = GetCurrentObject(m_Device, OBJ_PEN);
  LOGPEN penInfo;
  if (!VX_VERIFY(hPen != 0) || !VX_VERIFY_AS(GetObjectA(hPen, sizeof penInfo, &penInfo) > 0,
                                             "GetObject(hPen, sizeof(penInfo), &penInfo) > 0")) {
    return false;
  }

  // The solid and the four dashed styles have the same numbers in both kinds of pen.
  const UINT style = penInfo.lopnStyle;
  pen.dashStyle = style <= PS_DASHDOTDOT ? static_cast<Gdiplus::DashStyle>(style) : Gdiplus::DashStyleSolid;
  pen.color = style == PS_NULL ? kClearWhite : Opaque(penInfo.lopnColor);
  pen.width = static_cast<float>(penInfo.lopnWidth.x);
  if (style == PS_INSIDEFRAME) pen.alignment = Gdiplus::PenAlignmentInset;
  return style <= PS_NULL;
}
