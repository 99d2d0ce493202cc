// Screenspan, which spreads the application's windows over several monitors.
#pragma once

#include "vxplatform/desktop/framework_window.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

class VXTOOLS_IMPORT ScreenspanEngine {
 public:
  static bool IsMultiMonitorEnabled();

  // Null when the engine could not start.
  static ScreenspanEngine* Instance();

  // The area that `child` should fill, in the coordinates that MoveWindow takes. False when there is none.
  bool GetMDIChildWindowWorkArea(const CWnd& child, RECT* area, bool coverTaskBar) const;
};

class VXTOOLS_IMPORT VxScreenspanApp {
 public:
  // Narrows `area`, a screen rectangle, to the part that the application's client window covers, in that
  // window's coordinates. False when it covers none.
  static bool GetVXHomeClientRect(RECT* area);

  static void LogMsg(int level, const char* sourceFile, const char* text);
};
