#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/drawing/imports/viewkit_dialogs.h"

void MoveWinDlgChildControl(HWND dialog, int controlId, int dx, int dy) {
  const HWND control = GetDlgItem(dialog, controlId);
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(control, &placement)) return;
  const RECT& rect = placement.rcNormalPosition;
  MoveWindow(control, rect.left + dx, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ScreenRectToMonitorRect(RECT* rect, bool workAreaOnly) {
  MONITORINFO monitor;
  if (GetMonitorInfoA(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &monitor)) {
    *rect = workAreaOnly ? monitor.rcWork : monitor.rcMonitor;
  }
}
