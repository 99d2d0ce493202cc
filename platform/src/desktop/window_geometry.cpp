/*
 * Works out where windows lie on screen. A record's rectangle is relative to the parent's client
 * area for a child and to the screen otherwise, so GetWindowRect and GetClientArea call each other
 * up the chain of parents through ClientToScreen. Frame sizes are read from GetSystemMetrics each
 * time, so a changed metric moves client areas at once.
 */
#include <algorithm>

#include "desktop/window_record.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"

using Platform::FindWindowRecord;

namespace {

// Every minimized window reports this same 160 by 28 rectangle, children included.
constexpr RECT kParkedIcon{-32000, -32000, -31840, -31972};

int FrameThickness(DWORD style) {
  // Styles can be combined, so the order decides: a thick frame wins over a dialog frame, and that
  // over a border.
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if (style & WS_DLGFRAME) return GetSystemMetrics(SM_CXDLGFRAME);
  return style & WS_BORDER ? GetSystemMetrics(SM_CXBORDER) : 0;
}

// The client area in screen coordinates.
bool GetClientArea(HWND window, RECT* area) {
  const auto record = FindWindowRecord(window);
  if (!record || !GetWindowRect(window, area)) return false;

  RECT frame{};
  // Growing an empty rectangle gives the frame's offsets. With the starting metrics, a caption and
  // dialog frame give left -3, top -22, right 3 and bottom 3; subtracting them moves each edge
  // inwards.
  AdjustWindowRectEx(&frame, record->style, FALSE, record->extendedStyle);
  area->left -= frame.left;
  area->top -= frame.top;
  // A window smaller than its frame gets an empty client area, never a negative one.
  area->right = record->IsIconic() ? area->left : std::max(area->left, area->right - frame.right);
  area->bottom = record->IsIconic() ? area->top : std::max(area->top, area->bottom - frame.bottom);
  return true;
}

}  // namespace

BOOL GetWindowRect(HWND window, RECT* rect) {
  const auto record = FindWindowRecord(window);
  if (!record) return FALSE;

  if (window == GetDesktopWindow()) {
    *rect = Platform::PrimaryMonitor().rcMonitor;
  } else if (record->IsIconic()) {
    *rect = kParkedIcon;
  } else {
    POINT origin{};
    if (record->IsChild()) ClientToScreen(record->parent, &origin);
    *rect = record->rect;
    OffsetRect(rect, origin.x, origin.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!GetClientArea(window, rect)) return FALSE;
  OffsetRect(rect, -rect->left, -rect->top);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  const auto record = FindWindowRecord(window);
  if (!record) return FALSE;
  // Stored even while minimized, so the new place shows after a restore.
  record->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  if (repaint) InvalidateRect(window, nullptr, TRUE);
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  RECT area;
  if (!GetClientArea(window, &area)) return FALSE;
  *point = {point->x + area.left, point->y + area.top};
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  RECT area;
  if (!GetClientArea(window, &area)) return FALSE;
  *point = {point->x - area.left, point->y - area.top};
  return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD extendedStyle) {
  const int edge = extendedStyle & WS_EX_CLIENTEDGE ? GetSystemMetrics(SM_CXEDGE) : 0;
  const int thickness = FrameThickness(style) + edge;
  InflateRect(rect, thickness, thickness);
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain test would give every
  // bordered window a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) rect->top -= GetSystemMetrics(SM_CYCAPTION);
  if (hasMenu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  const auto record = FindWindowRecord(window);
  if (record) placement->rcNormalPosition = record->rect;
  return record != nullptr;
}
