// Fills, frames and lines with exact pixels.
#include <cstring>
#include <utility>

#include "drawing/scoped_gdi.h"
#include "drawing/tiling.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/shapes.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/device.h"

void GDrawDeviceType::FillRect(const RECT* rect, HBRUSH brush) { ::FillRect(m_Device, rect, brush); }

void GDrawDeviceType::FillRect(const RECT* rect, int16_t xOffset, int16_t yOffset) {
  if (!VX_VERIFY(m_fgInited)) return;
  if (const HBITMAP pattern = GetVeskPattern(m_mono, m_foreground)) {
    FillRectPattern(rect, pattern, xOffset, yOffset);
  } else {
    ::FillRect(m_Device, rect, GetVeskBrush(m_mono, m_foreground));
  }
}

void GDrawDeviceType::FillRectPattern(const RECT* rect, void* bitmap, int16_t xOffset, int16_t yOffset) {
  if (VX_VERIFY(rect)) TileBitmap(m_Device, *rect, static_cast<HBITMAP>(bitmap), {xOffset, yOffset});
}

void GDrawDeviceType::FillPolygon(const Point* points, int16_t count, HBRUSH brush) {
  // Saving the state keeps the foreground brush alive, even if another device has released it.
  const int saved = SaveDC(m_Device);
  if (SelectObject(m_Device, brush)) Polygon(m_Device, points, count);
  RestoreDC(m_Device, saved);
}

void GDrawDeviceType::FillPolygon(const Point* points, int16_t count) {
  if (!VX_VERIFY(m_fgInited)) return;
  if (const HBITMAP pattern = GetVeskPattern(m_mono, m_foreground)) {
    FillPolygonPattern(points, count, pattern);
  } else {
    Polygon(m_Device, points, count);
  }
}

void GDrawDeviceType::FillPolygonPattern(const Point* points, int16_t count, void* bitmap) {
  const ScopedObject<HRGN> region(CreatePolygonRgn(points, count, WINDING));
  RECT bounds;
  if (!GetRgnBox(region, &bounds)) return;
  GDrawSaveContext* saved = SaveClipRgn();
  if (!saved) return;

  // A clip region is in pixels, and those of a memory device need not start at (0, 0).
  POINT origin = {};
  GetWindowOrgEx(m_Device, &origin);
  OffsetRgn(region, -origin.x, -origin.y);
  SetClipRgn(region);
  FillRectPattern(&bounds, bitmap, 0, 0);
  RestoreClipRgn(saved);
}

void GDrawDeviceType::EraseRect(RECT* rect, bool useBackground) {
  if (!VX_VERIFY(rect)) return;
  if (!useBackground) return FillRect(rect, GetVeskBrush(m_mono, CMGR_DEFBK));

  const HPEN previous = SetPen(GetVeskPen(m_mono, kColorNone));
  FillRect(rect, GetVeskBrush(m_mono, m_background));
  // A pen that another device had released did not outlive being deselected.
  if (!SetPen(previous)) SetPen(GetVeskPen(m_mono, m_foreground));
}

void GDrawDeviceType::FrameRect(const RECT* rect) {
  if (VX_VERIFY(m_fgInited)) ::FrameRect(m_Device, rect, GetVeskBrush(m_mono, m_foreground));
}

void GDrawDeviceType::FramePolygon(const Point* points, int16_t count) {
  if (VX_VERIFY(m_fgInited)) Polyline(m_Device, points, count);
}

void GDrawDeviceType::FrameTrueRect(const RECT* rect, HPEN pen, int16_t drawMode) {
  if (!VX_VERIFY(rect)) return;
  const ColorId foreground = m_foreground;
  if (foreground != CMGR_WINDOW_FRAME) SetFG(CMGR_WINDOW_FRAME);
  const HPEN previousPen = SetPen(pen);
  const int16_t previousMode = SetDrawMode(drawMode);

  const auto left = static_cast<int16_t>(rect->left), top = static_cast<int16_t>(rect->top);
  const auto right = static_cast<int16_t>(rect->right), bottom = static_cast<int16_t>(rect->bottom);
  MoveTo(left, top);
  LineTo(right, top);
  LineTo(right, bottom);
  LineTo(left, bottom);
  LineTo(left, top);

  SetDrawMode(previousMode);
  SetPen(previousPen);
  SetFG(foreground);
}

void GDrawDeviceType::InvertRect(RECT* rect) { ::InvertRect(m_Device, rect); }

void GDrawDeviceType::DrawFocusRect(RECT* rect) {
  // The dots must fall on the same pixels every time, or a second call would not take them away.
  const int saved = SaveDC(m_Device);
  SetBrushOrgEx(m_Device, 0, 0, nullptr);
  SetTextColor(m_Device, RGB(0, 0, 0));
  ::DrawFocusRect(m_Device, rect);
  RestoreDC(m_Device, saved);
}

void GDrawDeviceType::DrawPercentBar(RECT* rect, int16_t splitX, const char* text, ColorId leftBack,
                                     ColorId leftText, ColorId rightBack, ColorId rightText) {
  if (!VX_VERIFY(rect)) return;
  const int saved = SaveDC(m_Device);
  SetTextAlign(m_Device, TA_LEFT | TA_TOP);

  const int length = text ? static_cast<int>(std::strlen(text)) : 0;
  SIZE extent = {};
  GetTextExtent(text, length, &extent);
  const POINT corner = {(rect->left + rect->right - extent.cx) / 2,
                        (rect->top + rect->bottom - extent.cy) / 2};

  const auto drawPart = [&](const RECT& part, ColorId background, ColorId foreground) {
    if (part.left >= part.right) return;
    if (length == 0) return FillRect(&part, GetVeskBrush(m_mono, background));
    SetTextColor(m_Device, ColorRefOf(foreground));
    SetBkColor(m_Device, ColorRefOf(background));
    ExtTextOutA(corner.x, corner.y, ETO_OPAQUE | ETO_CLIPPED, &part, text, length, nullptr);
  };
  drawPart({rect->left, rect->top, splitX, rect->bottom}, leftBack, leftText);
  drawPart({splitX, rect->top, rect->right, rect->bottom}, rightBack, rightText);
  RestoreDC(m_Device, saved);
}

void GDrawDeviceType::MoveTo(int16_t x, int16_t y) { MoveToEx(m_Device, x, y, nullptr); }
void GDrawDeviceType::LineTo(int16_t x, int16_t y) { DrawLineTo(x, y); }

void GDrawDeviceType::DrawLineTo(int x, int y) {
  if (VX_VERIFY(m_fgInited) && !VeskColorIsPattern(m_foreground)) ::LineTo(m_Device, x, y);
}

void GDrawDeviceType::HLine(int16_t x1, int16_t y, int16_t x2) {
  MoveTo(x1, y);
  DrawLineTo(x2 + 1, y);
}

void GDrawDeviceType::VLine(int16_t x, int16_t y1, int16_t y2) {
  MoveTo(x, y1);
  DrawLineTo(x, y2 + 1);
}

void GDrawDeviceType::SetUpIndLine() {
  m_beforeIndicator.foreground = m_foreground;
  if (m_foreground != CMGR_WINDOW_FRAME) SetFG(CMGR_WINDOW_FRAME);
  m_beforeIndicator.pen = SetPen(CreatePen(PS_DASH, 1, GetSysColor(COLOR_WINDOW)));
  m_beforeIndicator.drawMode = SetDrawMode(R2_XORPEN);
}

void GDrawDeviceType::ResetIndLine() {
  SetDrawMode(m_beforeIndicator.drawMode);
  DeleteObject(SetPen(std::exchange(m_beforeIndicator.pen, nullptr)));
  SetFG(m_beforeIndicator.foreground);
}

void GDrawDeviceType::HIndLine(int16_t x1, int16_t y, int16_t x2) {
  SetUpIndLine();
  HLine(x1, y, x2);
  ResetIndLine();
}

void GDrawDeviceType::VIndLine(int16_t x, int16_t y1, int16_t y2) {
  SetUpIndLine();
  VLine(x, y1, y2);
  ResetIndLine();
}

bool GDrawDeviceType::Arc(RECT bounds, Point start, Point end, int arcDirection) {
  if (!VX_VERIFY(m_fgInited) ||
      !VX_VERIFY(arcDirection == AD_COUNTERCLOCKWISE || arcDirection == AD_CLOCKWISE)) {
    return false;
  }
  const int previous = SetArcDirection(m_Device, arcDirection);
  const bool drawn =
      ::Arc(m_Device, bounds.left, bounds.top, bounds.right, bounds.bottom, start.x, start.y, end.x, end.y);
  SetArcDirection(m_Device, previous);
  return drawn;
}
