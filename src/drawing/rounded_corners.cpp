#include "vxtools/drawing/rounded_corners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vxbasekit/ops.h"

using Gdiplus::PointF;

namespace {

PointF ToPointF(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }
float Distance(PointF a, PointF b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

bool MoveTowards(PointF from, PointF to, float distance, PointF& point) {
  return PointOnLine(from.X, from.Y, to.X, to.Y, distance, point.X, point.Y);
}

// The same turn, the short way round.
float ShortSweep(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees < -180 ? degrees + 360 : degrees;
}

}  // namespace

bool PointOnLine(float x1, float y1, float x2, float y2, float distance, float& x, float& y) {
  const float len = Distance({x1, y1}, {x2, y2});
  if (!VX_VERIFY(len != 0.0)) return false;
  x = x1 + (x2 - x1) * distance / len;
  y = y1 + (y2 - y1) * distance / len;
  return true;
}

bool CalcRoundedCornerAngle(Point vertex, Point toward, float cutLen, float radius, const PointF& center,
                            float& angle, PointF& cut) {
  if (!VX_VERIFY(radius > 0.0) || !VX_VERIFY(cutLen > 0.0)) return false;
  if (!MoveTowards(ToPointF(vertex), ToPointF(toward), cutLen, cut)) return false;
  const float dx = std::clamp(cut.X - center.X, -radius, radius);
  angle = std::acos(dx / radius) * 180 / std::numbers::pi_v<float>;
  if (cut.Y < center.Y) angle = 360 - angle;
  return true;
}

bool CalcRoundedCorner(Point vertex, Point previous, Point next, float radius, RoundedCornerVertex& corner) {
  const PointF tip = ToPointF(vertex);
  const PointF before = ToPointF(previous);
  const float line1Len = Distance(tip, before);
  if (!VX_VERIFY(line1Len > 0.0) || vertex == next) return false;

  // With both edges cut to one length, the circle's centre lies on the line to the middle of their ends.
  PointF after;
  MoveTowards(tip, ToPointF(next), line1Len, after);
  const float pointsLen = Distance(before, after);
  if (!VX_VERIFY(pointsLen > 0.0)) return false;
  const float vertexToCenter = 2 * line1Len * radius / pointsLen;
  if (!VX_VERIFY(radius < vertexToCenter)) return false;
  PointF center;
  if (!MoveTowards(tip, {(before.X + after.X) / 2, (before.Y + after.Y) / 2}, vertexToCenter, center))
    return false;
  corner.arcRect = {center.X - radius, center.Y - radius, 2 * radius, 2 * radius};

  const float cutLen = radius / std::tan(std::asin(radius / vertexToCenter));
  float endAngle = 0;
  if (!CalcRoundedCornerAngle(vertex, next, cutLen, radius, center, endAngle, corner.cut2) ||
      !CalcRoundedCornerAngle(vertex, previous, cutLen, radius, center, corner.startAngle, corner.cut1)) {
    return false;
  }
  corner.sweepAngle = ShortSweep(endAngle - corner.startAngle);
  return true;
}

bool CalcRoundedCorners(const Point* vertices, int count, float radius, RoundedCornerVertex* corners) {
  if (!VX_VERIFY(count > 2) || !VX_VERIFY(vertices != NULL) || !VX_VERIFY(radius > 0.0) ||
      !VX_VERIFY(corners != NULL)) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const Point previous = vertices[i == 0 ? count - 1 : i - 1];
    if (!CalcRoundedCorner(vertices[i], previous, vertices[(i + 1) % count], radius, corners[i]))
      return false;
  }
  return true;
}
