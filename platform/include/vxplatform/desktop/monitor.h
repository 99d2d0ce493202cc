// The monitors that make up the screen: one of 1920 by 1080 pixels, until the application describes others.
#pragma once

#include <initializer_list>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

namespace Platform {
class Monitor;
}
using HMONITOR = Platform::Monitor*;

// In screen coordinates.
struct MONITORINFO {
  RECT rcMonitor{};
  RECT rcWork{};  // What the task bar leaves free.
};

// What to answer for a rectangle that lies on no monitor.
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

// The monitor that shows the largest share of the rectangle or window. Null when there is no monitor at all.
VXPLATFORM_API HMONITOR MonitorFromRect(const RECT* rect, DWORD fallback);
VXPLATFORM_API HMONITOR MonitorFromWindow(HWND window, DWORD fallback);

VXPLATFORM_API BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);

namespace Platform {

// Replaces all monitors. The first is the primary one, whose corner should be the origin.
VXPLATFORM_API void SetMonitors(std::initializer_list<MONITORINFO> monitors);

// All zeros when there is no monitor.
VXPLATFORM_API MONITORINFO PrimaryMonitor();

}  // namespace Platform
