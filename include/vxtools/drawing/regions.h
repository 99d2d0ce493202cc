// Regions for GDrawDeviceType::SetClipRgn. The caller deletes them; each is null on failure.
#pragma once

#include "vxplatform/graphics/objects.h"
#include "vxtools/drawing/screen.h"
#include "vxtools/export.h"

VXTOOLS_API HRGN GDrawCreateRectRgn(const RECT* rect);
VXTOOLS_API HRGN GDrawCreateEllipticRgn(const RECT* bounds);
VXTOOLS_API HRGN GDrawCreatePolygonRgn(const Point* points, int16_t count, int16_t fillMode);
