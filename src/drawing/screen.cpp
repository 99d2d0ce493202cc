#include "vxtools/drawing/screen.h"

#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/core/imports/runframe.h"

namespace {

constexpr int16_t kMonochromeDepth = 1;

// An iconic window is parked far off the screen, and so is all that lies inside it.
bool IsParked(HWND window) {
  return IsIconic(window) || (window == GetVXClientWind() && IsIconic(GetVXFrameWind()));
}

}  // namespace

int16_t GlueGetPixelDepth(HWND) { return VXGetSystemMetrics().pixelDepth; }
int16_t GlueDevicePixelDepth(HDC) { return GlueGetPixelDepth(); }
bool SystemIsMono() { return GlueGetPixelDepth() == kMonochromeDepth; }
bool GlueDeviceIsMono(HDC) { return SystemIsMono(); }

void GlueGlobalToLocal(HWND window, Point* point) {
  if (!IsParked(window)) ScreenToClient(window, point);
}

void GlueLocalToGlobal(HWND window, Point* point) {
  if (!IsParked(window)) ClientToScreen(window, point);
}

int WinDlgUnit2Pixels(HWND dialog, int& width, int& height) {
  RECT rect = {width, height, width, height};
  const BOOL mapped = MapDialogRect(dialog, &rect);
  if (mapped) {
    width = rect.right;
    height = rect.bottom;
  }
  return mapped;
}
