/*
 * Places windows and translates rectangles between screen, client and frame coordinates. The frame
 * helpers work from the window's current styles, so taking a frame off in GetClientRectScreen and
 * adding one in GlueSetWindowSizePos follow the same measure. GlueSetWindowSizePos moves the
 * window first and then, with multi-monitor mode on, may pass it to FillWorkArea, which replaces
 * that position. A failure there is logged and leaves the window where the first move put it.
 */
#include "vxtools/core/window_glue.h"

#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/core/appearance.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/screenspan.h"
#include "vxtools/core/imports/skin.h"
#include "vxtools/core/imports/viewkit.h"

namespace {

constexpr int kPlacingFailureLevel = 2;

// Converts the two corners separately. With the client origin at (100, 50) on the screen,
// ClientToScreen turns {0, 0, 20, 10} into {100, 50, 120, 60}.
void ConvertCorners(BOOL (*convert)(HWND, POINT*), HWND window, RECT* rect) {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  convert(window, &topLeft);
  convert(window, &bottomRight);
  *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT WithFrame(HWND window, RECT rect) {
  // The styles are read at this moment, so they must be final before a position is worked out.
  // FALSE leaves a menu bar out of the sum.
  AdjustWindowRectEx(&rect, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
  return rect;
}

RECT WithoutFrame(HWND window, const RECT& rect) {
  // An empty rectangle with a frame added is just the frame's offsets, say {-8, -31, 8, 8}.
  // Subtracting them pulls the edges inward: {92, 69, 308, 258} becomes {100, 100, 300, 250}.
  const RECT frame = WithFrame(window, {});
  return {rect.left - frame.left, rect.top - frame.top, rect.right - frame.right, rect.bottom - frame.bottom};
}

// A skin draws the frame itself, and the user could not drag a fixed window back by a caption that is off
// screen.
bool SkinKeepsWindowOnScreen(HWND window) {
  if (SDIEnabled() || !GlueIsLumatoggleSkinEnabled()) return false;
  const SkinManagerState* skin = SkinManager();
  return skin && skin->isSkinActive && !(GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME);
}

void LogPlacingFailure(const char* text) { VxScreenspanApp::LogMsg(kPlacingFailureLevel, __FILE__, text); }

void FillWorkArea(HWND window, bool coverTaskBar) {
  const ScreenspanEngine* engine = ScreenspanEngine::Instance();
  if (!engine)
    return LogPlacingFailure("GlueSetWindowSizePos :: Failed to get ScreenspanEngine handle in MM mode");

  const CWnd* child = CWnd::FromHandle(window);
  if (!child) return LogPlacingFailure("GlueSetWindowSizePos :: Failed to get childwnd handle in MM mode");

  RECT area{};
  if (!engine->GetMDIChildWindowWorkArea(*child, &area, coverTaskBar)) {
    // Without a work area from the engine, `area` starts as the main screen and is then handed to
    // GetVXHomeClientRect, whose failure cancels the move.
    GetMainScreenRect(&area);
    if (!VxScreenspanApp::GetVXHomeClientRect(&area)) {
      return LogPlacingFailure("Unable to get VxHomeClientRect in MM mode");
    }
  }
  MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

bool IsWaiting(UINT messageNumber) {
  // A pending WM_QUIT gets past every filter.
  MSG message;
  // PM_NOREMOVE leaves the message for the regular loop, and the null window covers all windows of
  // the calling thread.
  return PeekMessageA(&message, nullptr, messageNumber, messageNumber, PM_NOREMOVE) &&
         message.message == messageNumber;
}

}  // namespace

void GlueClientToScreen(HWND window, RECT* rect) { ConvertCorners(ClientToScreen, window, rect); }

void GlueScreenToClient(HWND window, RECT* rect) { ConvertCorners(ScreenToClient, window, rect); }

void GetClientRectScreen(HWND window, RECT* rect) {
  // While a window is minimised its client area says nothing about its normal size, so the
  // restored position less the frame is used.
  if (WINDOWPLACEMENT placement; IsIconic(window) && GetWindowPlacement(window, &placement)) {
    *rect = WithoutFrame(window, placement.rcNormalPosition);
  } else {
    if (!GetClientRect(window, rect)) SetRectEmpty(rect);
    GlueClientToScreen(window, rect);
  }
  // Up to here the rectangle is in screen coordinates. Only a window flagged as outside the client
  // area keeps them.
  if (!(GetWindowStatus(window) & kWindowOutsideClientArea)) GlueScreenToClient(GetVXClientWind(), rect);
}

void ScreenRectFromWindow(HWND window, RECT* rect) {
  MONITORINFO monitor;
  *rect = GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ? monitor.rcWork
                                                                                         : RECT{};
}

void GluePositionControl(HWND control, int16_t left, int16_t top, int16_t width, int16_t height,
                         int16_t redraw) {
  MoveWindow(control, left, top, width, height, redraw == kRedrawRepaint);
  // The move above did not repaint in this case, so this paints just what was already invalid.
  if (redraw == kRedrawUpdate) UpdateWindow(control);
}

void GlueSetWindowSizePos(HWND window, int16_t left, int16_t top, int16_t width, int16_t height,
                          WindowRectType kind) {
  if (kind != kClientRect) {
    MoveWindow(window, left, top, width, height, TRUE);
    return;
  }

  // The caller gave the client area, so the frame is added around it. With frame offsets of {-8,
  // -31, 8, 8}, position (100, 100) and size 200 by 150 become (92, 69) and 216 by 189.
  const RECT framed = WithFrame(window, {left, top, left + width, top + height});
  left = static_cast<int16_t>(framed.left);
  top = static_cast<int16_t>(framed.top);
  width = static_cast<int16_t>(framed.right - framed.left);
  height = static_cast<int16_t>(framed.bottom - framed.top);
  // One negative coordinate resets both, so (-5, 300) becomes (0, 0); the size stays.
  if (SkinKeepsWindowOnScreen(window) && (left < 0 || top < 0)) left = top = 0;
  MoveWindow(window, left, top, width, height, TRUE);

  if (!ScreenspanEngine::IsMultiMonitorEnabled()) return;
  const uint32_t status = GetWindowStatus(window);
  if (!(status & kWindowKeepsItsPlace)) FillWorkArea(window, status & kWindowCoversTaskBar);
}

void GlueGetIconSize(int16_t* width, int16_t* height) {
  *width = static_cast<int16_t>(GetSystemMetrics(SM_CXICON));
  *height = static_cast<int16_t>(GetSystemMetrics(SM_CYICON));
}

// Looks at the message queue and not at the button: the answer is true as long as no release, in a
// client area or outside it, is waiting for this thread.
bool IsLMouseDown() { return !IsWaiting(WM_LBUTTONUP) && !IsWaiting(WM_NCLBUTTONUP); }
