// The geometry of polygons with rounded corners, in single precision.
//
// Each function answers false, and nearly always logs a failed check, when its points leave no corner to
// round. Angles are in degrees, clockwise from the x axis.
#pragma once

#include "vxplatform/graphics/gdiplus.h"
#include "vxtools/drawing/screen.h"
#include "vxtools/export.h"

// The arc that takes the place of a vertex.
struct RoundedCornerVertex {
  Gdiplus::RectF arcRect;  // Round the arc's whole circle.
  float startAngle = 0;
  float sweepAngle = 0;  // From -180 to 180.
  Gdiplus::PointF cut1;  // Where the arc leaves the edge from the previous vertex.
  Gdiplus::PointF cut2;  // Where it meets the edge to the next.
};

// Fills in one corner for each of at least three vertices, and stops at the first that fails.
VXTOOLS_API bool CalcRoundedCorners(const Point* vertices, int count, float radius,
                                    RoundedCornerVertex* corners);

VXTOOLS_API bool CalcRoundedCorner(Point vertex, Point previous, Point next, float radius,
                                   RoundedCornerVertex& corner);

// `cut` lies `cutLen` from the vertex along one of its edges; `angle` is where it lies on the circle.
VXTOOLS_API bool CalcRoundedCornerAngle(Point vertex, Point toward, float cutLen, float radius,
                                        const Gdiplus::PointF& center, float& angle, Gdiplus::PointF& cut);

// (x, y) lies `distance` from the first point towards the second.
VXTOOLS_API bool PointOnLine(float x1, float y1, float x2, float y2, float distance, float& x, float& y);
