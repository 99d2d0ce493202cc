// Drawing off the screen, so that a window shows only the finished picture.
//
// A picture that no window ever shows needs no GDrawMemDevice: a memory device context of the platform's and
// a GDrawNativeDevice over it will do. A new memory context holds a bitmap of one monochrome pixel, so the
// bitmap to draw into is made compatible with the screen's context, not with the memory one:
//
//   #include "vxplatform/graphics/device_context.h"
//   #include "vxplatform/graphics/images.h"
//   #include "vxtools/drawing/window_devices.h"
//
//   const RECT area = {0, 0, width, height};
//   const HDC screen = GetDC(nullptr);
//   const HDC memory = CreateCompatibleDC(screen);
//   const HBITMAP picture = CreateCompatibleBitmap(screen, width, height);  // Not (memory, ...): monochrome.
//   ReleaseDC(nullptr, screen);
//   const HBITMAP previous = SelectObject(memory, picture);
//   {
//     GDrawNativeDevice device(memory);
//     device.SetFG(CMGR_PICK_BACKGROUND);
//     device.FillRect(&area, 0, 0);
//   }
//   Platform::SavePng(memory, "picture.png");
//   SelectObject(memory, previous);
//   DeleteObject(picture);
//   DeleteDC(memory);
//
// examples/ledger/off_screen.cpp runs it.
#pragma once

#include "vxtools/drawing/device.h"

// Draws into a bitmap, in the coordinates of another device, the target, and copies the bitmap there when it
// ends. The bitmap starts black, so all of it should be painted. When the target is not on a window, or there
// are not the resources, it draws straight into the target instead.
class VXTOOLS_API GDrawMemDevice : public GDrawDeviceType {
 public:
  GDrawMemDevice() = default;  // Of no use until CreateMemDevice.
  GDrawMemDevice(GDrawDeviceType* target, const RECT* area, bool makeBitmap, bool evenAlign);

  // A null or empty `area` is the window's client area; `evenAlign` extends another to even left and top
  // edges. Without `makeBitmap` the caller selects a bitmap, and nothing is copied. The foreground is the
  // target's.
  void CreateMemDevice(GDrawDeviceType* target, const RECT* area, bool makeBitmap, bool evenAlign);

  // False when it draws straight into the target.
  bool CreatedMemDevice() const { return m_buffer != nullptr; }

  // Scales the bitmap to the width of `rect` in `destination`, keeping its proportions; a null destination
  // gets nothing. Unless `keep` is set the bitmap then ends, and never reaches the target. False without a
  // bitmap.
  bool StretchOutputToThisDevice(HDC destination, const RECT* rect, bool keep);

  // Has the target's window draw itself and its children here. Always answers true.
  bool RenderWindowIntoBitmap();

 private:
  class Buffer;

  HDC m_hOriginalWinDC = nullptr;
  Buffer* m_buffer = nullptr;  // m_loan owns it.
};

// Whether memory devices may have bitmaps of their own. On this platform they always may.
VXTOOLS_API bool UseMemDC();
