// The devices that draw straight on a window or into somebody else's device context.
#pragma once

#include "vxplatform/graphics/painting.h"
#include "vxtools/drawing/device.h"

// Draws on a window's client area.
class VXTOOLS_API GDrawDevice : public GDrawDeviceType {
 public:
  explicit GDrawDevice(HWND window);

  HWND GetWindow() const { return m_window; }
  bool IsVisible() const { return m_visible; }  // When the device was made.

  void ValidateRect(RECT* rect) override;
  void AlignBrush(HBRUSH brush) override;

  // Moves the pixels within `rect`. With `erase`, what that uncovers needs painting.
  void Scroll(int16_t dx, int16_t dy, RECT* rect, bool erase);

  // Paints the background that the window has while it is iconic.
  void WEraseIconBkgnd();

 protected:
  GDrawDevice() = default;

  HWND m_window = nullptr;
  bool m_visible = false;
};

// Answers WM_PAINT: it draws only where the window needs painting.
class VXTOOLS_API GDrawUpdateDevice : public GDrawDevice {
 public:
  explicit GDrawUpdateDevice(HWND window);

  const RECT& GetUpdateRect() const { return m_paint.rcPaint; }

 private:
  PAINTSTRUCT m_paint = {};
};

// The desktop's device context as it comes, for measuring. Set a font first.
class VXTOOLS_API GDrawTempDevice : public GDrawDeviceType {
 public:
  GDrawTempDevice();
};

// Draws into a device context of the caller's, and leaves its state exactly as it was.
class VXTOOLS_API GDrawNativeDevice : public GDrawDeviceType {
 public:
  explicit GDrawNativeDevice(HDC dc);
};
