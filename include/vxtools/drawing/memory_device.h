// Drawing off the screen, so that a window shows only the finished picture.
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
