/*
 * Builds paths as lists of figures made of straight lines only, so that whoever reads them never
 * meets a curve. Lines and arcs extend the last figure while it is open, whereas polygons,
 * ellipses and other paths are appended as figures of their own. Every method that adds a figure
 * also gives it a point, and GetLastPoint and GetBounds rely on that.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "vxplatform/graphics/gdiplus.h"

namespace Gdiplus {
namespace {

constexpr double kHalfTurn = std::numbers::pi;

// How far the lines that stand for an arc may stray from it, in pixels.
constexpr double kFlatness = 0.02;
constexpr int kMaxLinesPerArc = 1024;

// An ellipse is a squashed circle. Answers the angle on that circle, in radians, of the ray at `degrees`.
double AngleOnCircle(double degrees, const RectF& bounds) {
  // In bounds of 200 by 100 the ray at 45 degrees meets the ellipse at about 63.4 degrees on the
  // circle. Adding only the remainder keeps whole turns, so 360 degrees does not collapse to 0.
  const double angle = degrees * kHalfTurn / 180;
  const double squashed = std::atan2(std::sin(angle) * bounds.Width, std::cos(angle) * bounds.Height);
  return angle + std::remainder(squashed - angle, 2 * kHalfTurn);
}

// Drops the error of sine and cosine, so that an arc ends exactly where it should on a whole coordinate.
float Tidied(double coordinate) { return static_cast<float>(std::round(coordinate * 4096) / 4096); }

void Append(std::vector<PointF>& points, PointF point) {
  if (points.empty() || points.back() != point) points.push_back(point);
}

}  // namespace

// The reference is good only until another figure is added.
std::vector<PointF>& GraphicsPath::OpenFigure() {
  if (m_figures.empty() || m_figures.back().closed) m_figures.emplace_back();
  return m_figures.back().points;
}

Status GraphicsPath::AddLine(PointF from, PointF to) {
  std::vector<PointF>& points = OpenFigure();
  Append(points, from);
  Append(points, to);
  return Ok;
}

Status GraphicsPath::AddArc(const RectF& bounds, float startAngle, float sweepAngle) {
  // One infinite or undefined term spoils the whole sum, so a single test covers all six values.
  const bool finite =
      std::isfinite(bounds.X + bounds.Y + bounds.Width + bounds.Height + startAngle + sweepAngle);
  if (!finite || bounds.Width <= 0 || bounds.Height <= 0) return m_lastStatus = InvalidParameter;

  const double radiusX = bounds.Width / 2.0;
  const double radiusY = bounds.Height / 2.0;
  const double start = AngleOnCircle(startAngle, bounds);
  const double sweep =
      AngleOnCircle(double{startAngle} + std::clamp(sweepAngle, -360.0f, 360.0f), bounds) - start;
  // A chord over the angle t strays from a circle of radius r by about r * t * t / 8, solved here
  // for t. Radius 50 gives 0.0566, so a full circle takes 112 lines.
  const double longestStep = std::sqrt(8 * kFlatness / std::max(radiusX, radiusY));
  const int lines =
      static_cast<int>(std::clamp<double>(std::ceil(std::abs(sweep) / longestStep), 1, kMaxLinesPerArc));

  std::vector<PointF>& points = OpenFigure();
  for (int i = 0; i <= lines; ++i) {
    const double angle = start + sweep * i / lines;
    // In an open figure the first point is also joined to the previous one by a line. An arc
    // without sweep adds at most one point.
    Append(points, {Tidied(bounds.X + radiusX * (1 + std::cos(angle))),
                    Tidied(bounds.Y + radiusY * (1 + std::sin(angle)))});
  }
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  if (!m_figures.empty()) m_figures.back().closed = true;
  return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& bounds) {
  // Built apart, or the arc would be joined to a figure still open.
  GraphicsPath ellipse;
  if (ellipse.AddArc(bounds, 0, 360) != Ok) return m_lastStatus = InvalidParameter;
  ellipse.CloseFigure();
  return AddPath(ellipse);
}

Status GraphicsPath::AddPolygon(std::span<const PointF> points) {
  if (points.size() < 3) return m_lastStatus = InvalidParameter;
  m_figures.push_back({{points.begin(), points.end()}, true});
  return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath& other) {
  // Inserting a vector's own elements into itself is undefined.
  if (&other == this) return m_lastStatus = InvalidParameter;
  m_figures.insert(m_figures.end(), other.m_figures.begin(), other.m_figures.end());
  return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* point) const {
  if (!point || m_figures.empty()) return InvalidParameter;
  *point = m_figures.back().points.back();
  return Ok;
}

RectF GraphicsPath::GetBounds() const {
  if (m_figures.empty()) return {};
  PointF low = m_figures.front().points.front();
  PointF high = low;
  for (const Figure& figure : m_figures) {
    for (const PointF& point : figure.points) {
      low = {std::min(low.X, point.X), std::min(low.Y, point.Y)};
      high = {std::max(high.X, point.X), std::max(high.Y, point.Y)};
    }
  }
  return {low.X, low.Y, high.X - low.X, high.Y - low.Y};
}

}  // namespace Gdiplus
