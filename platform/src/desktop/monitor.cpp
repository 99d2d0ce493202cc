/*
 * Tells which monitor a rectangle or window belongs to, from a list that starts with one 1920 by
 * 1080 screen and that SetMonitors replaces. MonitorFromRect picks the monitor with the highest
 * Closeness, and GetMonitorInfoA turns the handle back into an index. The first monitor counts as
 * the primary.
 */
#include "vxplatform/desktop/monitor.h"

#include <algorithm>
#include <vector>

#include "desktop/handles.h"
#include "vxplatform/desktop/window.h"

namespace {

// A monitor's handle is its place in this list, from 1.
std::vector<MONITORINFO>& Monitors() {
  static std::vector<MONITORINFO> monitors{{.rcMonitor = {0, 0, 1920, 1080}, .rcWork = {0, 0, 1920, 1040}}};
  return monitors;
}

// The area that two rectangles share or, when they share none, minus the square of the gap between them.
double Closeness(const RECT& a, const RECT& b) {
  // Negative when the spans lie apart: a right edge of 100 and a left edge of 130 give -30, and
  // with overlapping heights the result is -900.
  const double width = static_cast<double>(std::min(a.right, b.right)) - std::max(a.left, b.left);
  const double height = static_cast<double>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
  if (width > 0 && height > 0) return width * height;

  const double gapX = std::min(width, 0.0);
  const double gapY = std::min(height, 0.0);
  return -(gapX * gapX + gapY * gapY);
}

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD fallback) {
  const std::vector<MONITORINFO>& monitors = Monitors();
  if (monitors.empty()) return nullptr;

  const auto closeness = [rect](const MONITORINFO& monitor) { return Closeness(*rect, monitor.rcMonitor); };
  auto best = std::ranges::max_element(monitors, {}, closeness);
  // Merely touching scores 0 and counts as no overlap. Any fallback other than these two keeps the
  // nearest.
  if (closeness(*best) <= 0) {
    if (fallback == MONITOR_DEFAULTTONULL) return nullptr;
    if (fallback == MONITOR_DEFAULTTOPRIMARY) best = monitors.begin();
  }
  return Platform::HandleOf<HMONITOR>(best - monitors.begin() + 1);
}

HMONITOR MonitorFromWindow(HWND window, DWORD fallback) {
  // An iconic window counts where it will come back.
  WINDOWPLACEMENT placement;
  if (IsIconic(window)) {
    GetWindowPlacement(window, &placement);
  } else {
    GetWindowRect(window, &placement.rcNormalPosition);
  }
  return MonitorFromRect(&placement.rcNormalPosition, fallback);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
  // A serial of 0 wraps to the largest value, so the one comparison rejects it too.
  const uintptr_t index = Platform::SerialOf(monitor) - 1;
  if (index >= Monitors().size()) return FALSE;
  *info = Monitors()[index];
  return TRUE;
}

void Platform::SetMonitors(std::initializer_list<MONITORINFO> monitors) { Monitors() = monitors; }

MONITORINFO Platform::PrimaryMonitor() { return Monitors().empty() ? MONITORINFO{} : Monitors().front(); }
