// Lines and shapes with exact pixels: nothing here is smoothed. gdiplus.h has the smooth ones.
#pragma once

#include "vxplatform/graphics/device_context.h"

// CLR_INVALID for a pixel that is clipped away.
VXPLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);

// Rectangles. These take no notice of the pen and of the mode of SetROP2.

VXPLATFORM_API BOOL FillRect(HDC dc, const RECT* rect, HBRUSH brush);
VXPLATFORM_API BOOL FrameRect(HDC dc, const RECT* rect, HBRUSH brush);  // One pixel thick, inside `rect`.
VXPLATFORM_API BOOL InvertRect(HDC dc, const RECT* rect);

// Inverts every other pixel of the frame, so a second call takes it away.
VXPLATFORM_API BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Lines in the selected pen. A line leaves out its end point.

VXPLATFORM_API BOOL LineTo(HDC dc, int x, int y);  // From the current position, which moves.
VXPLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);

// The part of the ellipse in the rectangle that lies between the rays through the start and the end point;
// all of it when they are the same.
VXPLATFORM_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                        int endY);

// Fills with the selected brush, by the rule ALTERNATE, and outlines with the selected pen.
VXPLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);

// Between BeginPath and EndPath, MoveToEx and LineTo describe figures instead of drawing. FillPath closes the
// figures, fills them with the selected brush, and forgets them.
VXPLATFORM_API BOOL BeginPath(HDC dc);
VXPLATFORM_API BOOL EndPath(HDC dc);
VXPLATFORM_API BOOL FillPath(HDC dc);
