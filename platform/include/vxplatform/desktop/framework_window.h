// The application framework's view of a window.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

class CWnd {
 public:
  // The one object of a window, which lasts as long as the window does. Null for a null or destroyed window.
  VXPLATFORM_API static CWnd* FromHandle(HWND window);

  HWND m_hWnd = nullptr;
};
