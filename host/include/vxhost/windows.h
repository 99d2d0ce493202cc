// The reference host's windows. It starts with an empty main menu, several documents in one frame, no skin
// and one monitor's worth of placing. The front window is the platform's foreground window, unless that is
// the frame.
#pragma once

#include "vxhost/export.h"
#include "vxplatform/types.h"

namespace Host {

// What Viewkit answers from now on.
VXHOST_API void SetWindowStatus(HWND window, uint32_t status);
VXHOST_API void SetSingleDocumentInterface(bool on);
VXHOST_API void SetHelpTopic(const char* id);
// A module's offset is 0 until it is set.
VXHOST_API void SetHelpOffset(HINSTANCE module, int32_t offset);

// The first call also starts the skin framework.
VXHOST_API void SetSkinActive(bool active);

// A window's work area is then that of the monitor which shows most of it.
VXHOST_API void SetMultiMonitorMode(bool on);

}  // namespace Host
