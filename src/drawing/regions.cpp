#include "vxtools/drawing/regions.h"

HRGN GDrawCreateRectRgn(const RECT* rect) { return CreateRectRgnIndirect(rect); }
HRGN GDrawCreateEllipticRgn(const RECT* bounds) { return CreateEllipticRgnIndirect(bounds); }

HRGN GDrawCreatePolygonRgn(const Point* points, int16_t count, int16_t fillMode) {
  return CreatePolygonRgn(points, count, fillMode);
}
