#include "vxtools/drawing/window_devices.h"

#include "vxbasekit/ops.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/display.h"

namespace {

// The side of a brush's pattern.
constexpr int kBrushSize = 8;

// Calls `giveBack` when the last copy of the answer ends. Without a device context there is nothing to give
// back.
template <class GiveBack>
std::shared_ptr<void> LoanOf(HDC dc, GiveBack giveBack) {
  if (!dc) return nullptr;
  return {dc, giveBack};
}

}  // namespace

GDrawDevice::GDrawDevice(HWND window) : m_window(window), m_visible(IsWindowVisible(window)) {
  VX_VERIFY(window);
  InitDevice(::GetDC(window));
  m_loan = LoanOf(m_Device, [window](HDC dc) { ReleaseDC(window, dc); });
}

void GDrawDevice::ValidateRect(RECT* rect) { ::ValidateRect(m_window, rect); }

void GDrawDevice::AlignBrush(HBRUSH brush) {
  UnrealizeObject(brush);
  POINT origin = {};
  ClientToScreen(m_window, &origin);
  SetBrushOrgEx(m_Device, origin.x % kBrushSize, origin.y % kBrushSize, nullptr);
}

void GDrawDevice::Scroll(int16_t dx, int16_t dy, RECT* rect, bool erase) {
  // What lies under the child windows has to move too.
  const LONG style = GetWindowLongA(m_window, GWL_STYLE);
  SetWindowLongA(m_window, GWL_STYLE, style & ~static_cast<LONG>(WS_CLIPCHILDREN));
  ScrollWindowEx(m_window, dx, dy, rect, rect, erase ? SW_INVALIDATE : 0);
  SetWindowLongA(m_window, GWL_STYLE, style);
}

void GDrawDevice::WEraseIconBkgnd() {
  DefWindowProcA(m_window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(m_Device), 0);
}

GDrawUpdateDevice::GDrawUpdateDevice(HWND window) {
  VX_VERIFY(window);
  m_window = window;
  InitDevice(BeginPaint(window, &m_paint));
  m_visible = IsWindowVisible(window);
  m_loan = LoanOf(m_Device, [window, paint = m_paint](HDC) { EndPaint(window, &paint); });
}

GDrawTempDevice::GDrawTempDevice() {
  m_Device = ::GetDC(GetDesktopWindow());
  m_loan = LoanOf(m_Device, [](HDC dc) { ReleaseDC(GetDesktopWindow(), dc); });
}

GDrawNativeDevice::GDrawNativeDevice(HDC aDevice) {
  VX_VERIFY(aDevice);
  m_loan = LoanOf(aDevice, [saved = SaveDC(aDevice)](HDC dc) { RestoreDC(dc, saved); });
  InitDevice(aDevice);
}
