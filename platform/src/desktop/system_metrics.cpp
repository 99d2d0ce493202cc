/*
 * Answers system metric and high-contrast queries from values in memory. The table is asked first;
 * a screen size missing from it comes from the primary monitor, and so follows SetMonitors until
 * SetSystemMetric fixes a value. Other indexes give 0.
 */
#include "vxplatform/desktop/system_metrics.h"

#include <map>

#include "vxplatform/desktop/monitor.h"

namespace {

std::map<int, int>& Metrics() {
  static std::map<int, int> metrics{{SM_CYCAPTION, 19}, {SM_CYMENU, 19}, {SM_CXBORDER, 1}, {SM_CXDLGFRAME, 3},
                                    {SM_CXFRAME, 4},    {SM_CXEDGE, 2},  {SM_CXICON, 32},  {SM_CYICON, 32}};
  return metrics;
}

HIGHCONTRASTA highContrast;

}  // namespace

int GetSystemMetrics(int index) {
  if (const auto found = Metrics().find(index); found != Metrics().end()) return found->second;

  const RECT screen = Platform::PrimaryMonitor().rcMonitor;
  if (index == SM_CXSCREEN) return screen.right - screen.left;
  return index == SM_CYSCREEN ? screen.bottom - screen.top : 0;
}

BOOL SystemParametersInfoA(UINT action, UINT /*size*/, void* data, UINT /*broadcast*/) {
  auto* record = static_cast<HIGHCONTRASTA*>(data);
  // Checked before the action, so null data fails whatever was asked.
  if (!record) return FALSE;

  switch (action) {
    case SPI_GETHIGHCONTRAST: *record = highContrast; return TRUE;
    case SPI_SETHIGHCONTRAST: highContrast = *record; return TRUE;
    default: return FALSE;
  }
}

void Platform::SetSystemMetric(int index, int value) { Metrics()[index] = value; }
