/*
 * Answers questions about monitors and the room that windows have on them, and reports log
 * messages as events. The multi-monitor flag is only stored and returned here; it does not affect
 * the rectangles.
 */
#include "vxtools/core/imports/screenspan.h"

#include "vxbasekit/ops.h"
#include "vxhost/windows.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/window_glue.h"

namespace {

bool multiMonitorMode = false;

}  // namespace

void Host::SetMultiMonitorMode(bool on) { multiMonitorMode = on; }

bool ScreenspanEngine::IsMultiMonitorEnabled() { return multiMonitorMode; }

ScreenspanEngine* ScreenspanEngine::Instance() {
  static ScreenspanEngine engine;
  const MONITORINFO primary = Platform::PrimaryMonitor();
  // The primary monitor is looked at on each call, so the answer can change between null and the
  // one engine.
  return IsRectEmpty(&primary.rcMonitor) ? nullptr : &engine;
}

bool ScreenspanEngine::GetMDIChildWindowWorkArea(const CWnd& child, RECT* area, bool coverTaskBar) const {
  MONITORINFO monitor;
  if (!GetMonitorInfoA(MonitorFromWindow(child.m_hWnd, MONITOR_DEFAULTTONULL), &monitor)) return false;

  *area = coverTaskBar ? monitor.rcMonitor : monitor.rcWork;
  // Monitor rectangles are in screen coordinates, but a child window is placed in those of its
  // parent's client area.
  if (GetWindowLongA(child.m_hWnd, GWL_STYLE) & WS_CHILD) GlueScreenToClient(GetParent(child.m_hWnd), area);
  return true;
}

bool VxScreenspanApp::GetVXHomeClientRect(RECT* area) {
  const HWND home = GetVXClientWind();
  RECT client;
  if (!GetClientRect(home, &client)) return false;
  GlueScreenToClient(home, area);
  // False, with an empty area, when the two do not overlap.
  return IntersectRect(area, area, &client);
}

void VxScreenspanApp::LogMsg(int level, const char* sourceFile, const char* text) {
  Util::GetOps().ReportEventA(Util::kEventError, static_cast<Util::EventLevel>(level), {.file = sourceFile},
                              text);
}
